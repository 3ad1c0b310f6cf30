#include "results/file/results_file_load.h"

#include "results/file/result_set_file.h"
#include "results/path_row.h"

namespace tw {

ResultsFileStatus LoadResultLists(IFileSystem& files, const std::string& path,
                                  const std::array<std::string, kSavedListCount>& captions,
                                  IOperationReport<LoadedList>& report) {
    SavedResultSet saved;
    const ResultsFileStatus status = LoadResultSet(files, path, saved);
    if (status != ResultsFileStatus::Ok)
        return status;
    OperationProgress& progress = report.Progress();
    for (std::size_t block = 0; block < kSavedListCount; ++block) {
        const ResultListKind kind = kSavedListOrder[block];
        const std::vector<SavedRow>& rows = saved.List(kind).rows;
        progress.SetLine1(captions[block]);
        progress.SetRange(0, static_cast<std::uint32_t>(rows.size()));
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
