#include "results/file/results_file_load.h"

#include "results/file/result_set_file.h"
#include "results/path_row.h"

#include <algorithm>
#include <cstdint>

namespace tw {
namespace {

// The bar shows each pass over the file in thousandths of it.
constexpr std::uint32_t kBarSteps = 1000;

ResultSetLoadHooks HooksOf(OperationProgress& progress, std::uint64_t& fileSize) {
    ResultSetLoadHooks hooks;
    hooks.passStarted = [&progress, &fileSize](ResultSetLoadPass, std::uint64_t size) {
        fileSize = size;
        progress.SetRange(0, kBarSteps);
    };
    hooks.progressed = [&progress, &fileSize](std::uint64_t done) {
        if (fileSize > 0)
            progress.SetPosition(
                static_cast<std::uint32_t>(std::min(done, fileSize) * kBarSteps / fileSize));
    };
    hooks.cancelRequested = [&progress] { return progress.CancelRequested(); };
    return hooks;
}

}  // namespace

ResultsFileStatus LoadResultLists(IFileSystem& files, const std::string& path,
                                  const std::array<std::string, kSavedListCount>& captions,
                                  IOperationReport<LoadedList>& report) {
    OperationProgress& progress = report.Progress();
    // The file is checked whole, then read, while it streams: a damaged file of any size is
    // refused before a row is held.
    progress.SetLine2(path);
    std::uint64_t fileSize = 0;
    SavedResultSet saved;
    const ResultsFileStatus status = LoadResultSet(files, path, saved, HooksOf(progress, fileSize));
    progress.SetLine2(std::string());
    if (status != ResultsFileStatus::Ok)
        return status;
    for (std::size_t block = 0; block < kSavedListCount; ++block) {
        const ResultListKind kind = kSavedListOrder[block];
        const std::vector<SavedRow>& rows = saved.List(kind).rows;
        // The range first: whoever sees the caption sees the bar of this list.
        progress.SetRange(0, static_cast<std::uint32_t>(rows.size()));
        progress.SetLine1(captions[block]);
        LoadedList list{kind, {}};
        list.rows.reserve(rows.size());
        bool cancelled = false;
        for (const SavedRow& row : rows) {
            if (auto found = ReadSavedRow(files, row, kind))
                list.rows.push_back(std::move(*found));
            progress.Advance();
            if ((cancelled = progress.CancelRequested()))
                break;
        }
        report.HandOver(std::move(list));
        if (cancelled || progress.CancelRequested())
            return ResultsFileStatus::Cancelled;
    }
    return ResultsFileStatus::Ok;
}

}  // namespace tw
