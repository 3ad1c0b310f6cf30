#include "results/file/result_set_file.h"

#include "results/file/archive_reader.h"
#include "results/file/result_set_codec.h"
#include "results/file/result_set_writer.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

namespace tw {
namespace {

ResultsFileStatus SaveList(CResultSetWriter& writer, ResultListKind kind,
                           const ResultListSource& source, OperationProgress& progress,
                           IFileSystem* files) {
    if (!writer.BeginList(kind))
        return ResultsFileStatus::WriteFailed;
    progress.SetLine1(source.caption);
    progress.SetRange(0, static_cast<std::uint32_t>(source.rowCount));
    for (std::size_t i = 0; i < source.rowCount; ++i) {
        SavedRow row = source.rowAt(i);
        DirEntry info;
        if (!files || files->GetInfo(row.path, info)) {
            if (!writer.AddRow(row))
                return ResultsFileStatus::WriteFailed;
        }
        progress.Advance();
        if (progress.CancelRequested())
            return ResultsFileStatus::Cancelled;
    }
    return writer.EndList();
}

ResultsFileStatus SaveAll(const std::string& path,
                          const std::array<ResultListSource, kSavedListCount>& lists,
                          OperationProgress& progress, IFileSystem* files) {
    CResultSetWriter writer(path);
    if (const auto opened = writer.Open(); opened != ResultsFileStatus::Ok)
        return opened;
    if (progress.CancelRequested())
        return ResultsFileStatus::Cancelled;
    for (std::size_t block = 0; block < kSavedListCount; ++block) {
        const auto saved = SaveList(writer, kSavedListOrder[block], lists[block], progress, files);
        if (saved != ResultsFileStatus::Ok)
            return saved;
        if (progress.CancelRequested())
            return ResultsFileStatus::Cancelled;
    }
    return writer.Commit();
}

// Enough to judge the header of any file that is ours; a file picked by mistake is refused
// after these bytes instead of being read whole into memory.
constexpr std::size_t kHeaderProbeSize = 64 * 1024;

// Reads until `bytes` holds `wanted` bytes or the file ends; false on a read error.
bool ReadUpTo(IFileReader& reader, std::string& bytes, std::size_t wanted) {
    constexpr std::size_t kChunk = 64 * 1024;
    while (bytes.size() < wanted) {
        const std::size_t filled = bytes.size();
        const std::size_t ask = std::min(kChunk, wanted - filled);
        bytes.resize(filled + ask);
        const std::int64_t got = reader.Read(bytes.data() + filled, ask);
        bytes.resize(filled + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got <= 0)
            return got == 0;
    }
    return true;
}

// The signature announced at the start runs past the first bytes, so it is not ours. Like any
// wrong signature it means an earlier version's file when the file holds all of it; when the
// file ends first the signature cannot be read, which means a later version's file.
ResultsFileStatus JudgeLongSignature(IFileReader& reader, std::string_view firstBytes) {
    CArchiveReader in(firstBytes);
    std::uint32_t length = 0;
    bool isUnicode = false;
    if (!in.ReadLengthPrefix(length, isUnicode))
        return ResultsFileStatus::LaterVersion;
    const std::uint64_t end = in.Offset() + std::uint64_t{length} * (isUnicode ? 2 : 1);
    char lastByte = 0;
    const bool holdsIt = reader.Seek(end - 1) && reader.Read(&lastByte, 1) == 1;
    return holdsIt ? ResultsFileStatus::EarlierVersion : ResultsFileStatus::LaterVersion;
}

ResultsFileStatus LoadAll(IFileSystem& fileSystem, const std::string& path, SavedResultSet& out) {
    int error = 0;
    const auto reader = fileSystem.OpenForRead(path, &error);
    if (!reader)
        return ResultsFileStatus::CannotOpen;
    std::string bytes;
    if (!ReadUpTo(*reader, bytes, kHeaderProbeSize))
        return ResultsFileStatus::CannotOpen;
    if (bytes.size() == kHeaderProbeSize) {
        CArchiveReader signature(bytes);
        ArchiveText ignored;
        if (!signature.ReadText(ignored))
            return JudgeLongSignature(*reader, bytes);
        CArchiveReader header(bytes);
        if (const auto status = ReadResultsFileHeader(header); status != ResultsFileStatus::Ok)
            return status;
        if (!ReadUpTo(*reader, bytes, std::numeric_limits<std::size_t>::max()))
            return ResultsFileStatus::CannotOpen;
    }
    return DecodeResultSet(bytes, out);
}

}  // namespace

ResultsFileStatus SaveResultSet(const std::string& path,
                                const std::array<ResultListSource, kSavedListCount>& lists,
                                OperationProgress& progress, IFileSystem* files) {
    // The save runs on a worker thread: nothing may escape it. The writer's destructor has
    // already dropped the temporary file when an exception arrives here.
    try {
        return SaveAll(path, lists, progress, files);
    } catch (const std::exception&) {
        return ResultsFileStatus::WriteFailed;
    }
}

ResultsFileStatus LoadResultSet(IFileSystem& fileSystem, const std::string& path,
                                SavedResultSet& out) {
    // A file too big for memory cannot be loaded; the worker thread must not die of it.
    try {
        return LoadAll(fileSystem, path, out);
    } catch (const std::exception&) {
        return ResultsFileStatus::CannotOpen;
    }
}

ResultsFileStatus LoadResultSet(const std::string& path, SavedResultSet& out) {
    return LoadResultSet(SystemFileSystem(), path, out);
}

}  // namespace tw
