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
bool HoldsNul(const ArchiveText& text) {
    if (text.isUnicode)
        return std::find(text.utf16.begin(), text.utf16.end(), u'\0') != text.utf16.end();
    return text.ansi.find('\0') != std::string::npos;
}

std::string PathFromArchiveText(const ArchiveText& text) {
    return text.isUnicode ? Utf16ToUtf8(text.utf16) : AnsiToUtf8(text.ansi);
}

bool IsOurSignature(const ArchiveText& text) {
    if (text.isUnicode)
        return Utf16ToUtf8(text.utf16) == kResultsFileSignature;
    return text.ansi == kResultsFileSignature;
}

// Ok, Damaged or Cancelled. `list` null checks the rows without keeping them.
ResultsFileStatus ReadListBlock(CArchiveReader& in, ResultListKind kind, SavedList* list,
                                const std::function<bool()>& stopAfterRow) {
    std::uint32_t count = 0;
    if (!in.ReadU32(count))
        return ResultsFileStatus::Damaged;
    // A count that the rest of the file cannot hold is a lie; refuse it before reserving room.
    if (!in.Holds(std::uint64_t{count} * MinimumEntrySize(kind)))
        return ResultsFileStatus::Damaged;
    if (list != nullptr) {
        list->rows.clear();
        list->rows.reserve(count);
    }
    ArchiveText text;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.ReadText(text, kMaxSavedPathLength) || HoldsNul(text))
            return ResultsFileStatus::Damaged;
        std::int32_t key = 0;
        if (StoresGroupKey(kind) && !in.ReadI32(key))
            return ResultsFileStatus::Damaged;
        // Checking keeps nothing: the rows of a file not known to be whole are never held.
        if (list != nullptr)
            list->rows.push_back({PathFromArchiveText(text), static_cast<std::uint32_t>(key)});
        if (stopAfterRow && stopAfterRow())
            return ResultsFileStatus::Cancelled;
    }
    return ResultsFileStatus::Ok;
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
    // A signature that cannot even be read is taken for a later version's file. One of another
    // length is not ours and is not read at all, however long it claims to be.
    std::uint32_t length = 0;
    bool isUnicode = false;
    if (!in.ReadLengthPrefix(length, isUnicode) ||
        !in.Holds(std::uint64_t{length} * (isUnicode ? 2 : 1)))
        return ResultsFileStatus::LaterVersion;
    if (length != kResultsFileSignature.size())
        return ResultsFileStatus::EarlierVersion;
    ArchiveText signature;
    if (!in.ReadTextBody(length, isUnicode, signature))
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

ResultsFileStatus ReadResultBlocks(CArchiveReader& in, SavedResultSet* out,
                                   const std::function<bool()>& stopAfterRow) {
    for (const ResultListKind kind : kSavedListOrder) {
        const auto status =
            ReadListBlock(in, kind, out != nullptr ? &out->List(kind) : nullptr, stopAfterRow);
        if (status != ResultsFileStatus::Ok)
            return status;
    }
    // Nothing follows the date block; bytes after it mean the file is not what it claims.
    return in.AtEnd() ? ResultsFileStatus::Ok : ResultsFileStatus::Damaged;
}

ResultsFileStatus DecodeResultSet(std::string_view bytes, SavedResultSet& out) {
    CArchiveReader in(bytes);
    if (const auto header = ReadResultsFileHeader(in); header != ResultsFileStatus::Ok)
        return header;
    SavedResultSet set;
    if (const auto status = ReadResultBlocks(in, &set); status != ResultsFileStatus::Ok)
        return status;
    out = std::move(set);
    return ResultsFileStatus::Ok;
}

}  // namespace tw
