/*
 * Saves and loads the four result lists through the results file, for worker threads. A save opens
 * a CResultSetWriter, writes each list with SaveList in kSavedListOrder, asks for cancellation
 * after every row and list, and commits only when every block is written. A load runs ReadPass
 * twice over the file: first with no output to check all of it, then keeping rows in a local set
 * that reaches the caller only on Ok. The public entry points turn any std::exception into a
 * status.
 */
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

// Writes one block. When `files` is given, rows that GetInfo cannot find are skipped, but each
// still advances the progress, so the bar reaches rowCount however many rows are dropped. A cancel
// returns before EndList, so the block is never written to the file.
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
    // The writer lives only in this call. Every early return destroys it before Commit, which per
    // its header leaves the previous file as it was.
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

// How many rows go between two progress reports.
constexpr std::uint32_t kRowsPerReport = 4096;

// One pass over the whole file: the header, then every block; `out` null only checks.
ResultsFileStatus ReadPass(IFileSystem& fileSystem, const std::string& path, SavedResultSet* out,
                           const ResultSetLoadHooks& hooks) {
    int error = 0;
    const auto reader = fileSystem.OpenForRead(path, &error);
    if (!reader)
        return ResultsFileStatus::CannotOpen;
    CArchiveReader in(*reader);
    if (const auto status = ReadResultsFileHeader(in); status != ResultsFileStatus::Ok)
        return status;
    std::uint32_t rows = 0;
    // Counts rows across all four blocks and acts only on every kRowsPerReport-th row, for example
    // rows 4096 and 8192, where it reports the byte offset reached and asks for cancellation. A
    // cancel can therefore take effect up to 4095 rows late.
    const auto stopAfterRow = [&] {
        if (++rows % kRowsPerReport != 0)
            return false;
        if (hooks.progressed)
            hooks.progressed(in.Offset());
        return hooks.cancelRequested && hooks.cancelRequested();
    };
    const auto status = ReadResultBlocks(in, out, stopAfterRow);
    // A last report on success lets the bar end at the bytes actually read, however many rows came
    // after the last multiple of 4096.
    if (status == ResultsFileStatus::Ok && hooks.progressed)
        hooks.progressed(in.Offset());
    return status;
}

ResultsFileStatus LoadAll(IFileSystem& fileSystem, const std::string& path, SavedResultSet& out,
                          const ResultSetLoadHooks& hooks) {
    DirEntry info;
    // When GetInfo fails, the size is 0 and passStarted is told 0, which the hooks take as an
    // unknown size.
    const std::uint64_t size = fileSystem.GetInfo(path, info) ? info.size : 0;
    if (hooks.passStarted)
        hooks.passStarted(ResultSetLoadPass::kChecking, size);
    // The checking pass keeps nothing, because `out` is null. A refusal here returns before any
    // row is held.
    if (const auto checked = ReadPass(fileSystem, path, nullptr, hooks);
        checked != ResultsFileStatus::Ok)
        return checked;
    if (hooks.passStarted)
        hooks.passStarted(ResultSetLoadPass::kReading, size);
    SavedResultSet set;
    const auto read = ReadPass(fileSystem, path, &set, hooks);
    if (read != ResultsFileStatus::Ok) {
        // The file changed between the passes: what was checked is not what was read.
        return read == ResultsFileStatus::Cancelled ? read : ResultsFileStatus::Damaged;
    }
    out = std::move(set);
    return ResultsFileStatus::Ok;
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
                                SavedResultSet& out, const ResultSetLoadHooks& hooks) {
    // Rows too many for memory cannot be loaded; the worker thread must not die of it.
    try {
        // For example, a std::bad_alloc from reserving rows for a huge count ends as CannotOpen.
        return LoadAll(fileSystem, path, out, hooks);
    } catch (const std::exception&) {
        return ResultsFileStatus::CannotOpen;
    }
}

ResultsFileStatus LoadResultSet(const std::string& path, SavedResultSet& out,
                                const ResultSetLoadHooks& hooks) {
    return LoadResultSet(SystemFileSystem(), path, out, hooks);
}

}  // namespace tw
