#include "results/file/result_set_codec.h"

#include "results/file/utf16_text.h"
#include "platform/codepage.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tw {
namespace {

// The fewest bytes an entry can take: an empty text's one-byte prefix, plus the group key.
std::size_t MinimumEntrySize(ResultListKind kind) {
    return StoresGroupKey(kind) ? 1 + 4 : 1;
}

// A path with a NUL in it would be cut short at the file-system boundary and name another file.
std::optional<std::string> PathFromArchiveText(const ArchiveText& text) {
    if (text.isUnicode) {
        if (std::find(text.utf16.begin(), text.utf16.end(), u'\0') != text.utf16.end())
            return std::nullopt;
        return Utf16ToUtf8(text.utf16);
    }
    if (text.ansi.find('\0') != std::string::npos)
        return std::nullopt;
    return AnsiToUtf8(text.ansi);
}

bool IsOurSignature(const ArchiveText& text) {
    if (text.isUnicode)
        return Utf16ToUtf8(text.utf16) == kResultsFileSignature;
    return text.ansi == kResultsFileSignature;
}

bool ReadListBlock(CArchiveReader& in, ResultListKind kind, SavedList& list) {
    std::uint32_t count = 0;
    if (!in.ReadU32(count))
        return false;
    // A count that the rest of the file cannot hold is a lie; refuse it before reserving room.
    if (count > in.Remaining() / MinimumEntrySize(kind))
        return false;
    list.rows.clear();
    list.rows.reserve(count);
    ArchiveText text;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.ReadText(text))
            return false;
        auto path = PathFromArchiveText(text);
        if (!path)
            return false;
        SavedRow row;
        row.path = std::move(*path);
        if (StoresGroupKey(kind)) {
            std::int32_t key = 0;
            if (!in.ReadI32(key))
                return false;
            row.groupKey = static_cast<std::uint32_t>(key);
        }
        list.rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

void WriteResultsFileHeader(CArchiveWriter& out) {
    out.WriteAnsiText(kResultsFileSignature);
    out.WriteI32(kResultsFileFormat);
}

bool WriteSavedPath(CArchiveWriter& out, std::string_view utf8Path) {
    // A code page that maps a character to a look-alike would store another path: keep the
    // ANSI form only when it reads back as the same text.
    if (auto ansi = Utf8ToAnsi(utf8Path); ansi && AnsiToUtf8(*ansi) == utf8Path)
        return out.WriteAnsiText(*ansi);
    return out.WriteUnicodeText(Utf8ToUtf16(utf8Path));
}

bool WriteSavedRow(CArchiveWriter& out, ResultListKind kind, const SavedRow& row) {
    if (!WriteSavedPath(out, row.path))
        return false;
    if (StoresGroupKey(kind))
        out.WriteI32(static_cast<std::int32_t>(row.groupKey));
    return true;
}

bool WriteListBlock(CArchiveWriter& out, ResultListKind kind, const SavedList& list) {
    if (list.rows.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    out.WriteU32(static_cast<std::uint32_t>(list.rows.size()));
    for (const SavedRow& row : list.rows)
        if (!WriteSavedRow(out, kind, row))
            return false;
    return true;
}

std::optional<std::string> EncodeResultSet(const SavedResultSet& set) {
    CArchiveWriter out;
    WriteResultsFileHeader(out);
    for (const ResultListKind kind : kSavedListOrder)
        if (!WriteListBlock(out, kind, set.List(kind)))
            return std::nullopt;
    return out.Bytes();
}

ResultsFileStatus ReadResultsFileHeader(CArchiveReader& in) {
    ArchiveText signature;
    // A signature that cannot even be read is taken for a later version's file.
    if (!in.ReadText(signature))
        return ResultsFileStatus::LaterVersion;
    if (!IsOurSignature(signature))
        return ResultsFileStatus::EarlierVersion;

    std::int32_t format = 0;
    if (!in.ReadI32(format))
        return ResultsFileStatus::Damaged;
    if (format < kResultsFileFormat)
        return ResultsFileStatus::EarlierVersion;
    if (format > kResultsFileFormat)
        return ResultsFileStatus::LaterVersion;
    return ResultsFileStatus::Ok;
}

ResultsFileStatus DecodeResultSet(std::string_view bytes, SavedResultSet& out) {
    CArchiveReader in(bytes);
    if (const auto header = ReadResultsFileHeader(in); header != ResultsFileStatus::Ok)
        return header;

    SavedResultSet set;
    for (const ResultListKind kind : kSavedListOrder)
        if (!ReadListBlock(in, kind, set.List(kind)))
            return ResultsFileStatus::Damaged;
    // Nothing follows the date block; bytes after it mean the file is not what it claims.
    if (!in.AtEnd())
        return ResultsFileStatus::Damaged;

    out = std::move(set);
    return ResultsFileStatus::Ok;
}

}  // namespace tw
