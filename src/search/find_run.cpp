/*
 * Runs a whole find search. It splits the where-field into folders, walks each reduced folder for
 * every entry into one record list, and narrows the list by the active name, size, date and
 * duplicate filters in that order. What is left goes to the observer as one find pass. It returns
 * false as soon as cancel is seen after any folder or filter, and then hands nothing over.
 */
#include "base/split_list.h"
#include "search/find_filters.h"
#include "search/row_sink.h"
#include "search/search_folders.h"
#include "search/search_run.h"
#include "search/search_texts.h"
#include "search/search_walk.h"

namespace tw {

bool RunFind(IFileSystem& fileSystem, const FindCriteria& criteria, ISearchObserver& observer,
             std::int64_t now) {
    OperationProgress& progress = observer.Progress();
    progress.SetLine1(texts::kSearching);
    progress.SetBusy(true);

    // Each item of the where-field is a folder; a missing separator is added, so "C:\Temp" is
    // the folder, not every entry of C:\ whose name begins with Temp.
    std::vector<std::string> folders;
    for (const auto& item : SplitList(criteria.where)) {
        if (!item.empty()) {
            folders.push_back(item);
        }
    }
    FileRecordList records;
    CFolderWalker walker(fileSystem, &progress);
    for (const auto& folder : ReduceSearchFolders(folders, fileSystem)) {
        // The walk's byte totals are not used by a find.
        std::uint64_t size = 0;
        std::uint64_t sizeOnDisk = 0;
        walker.WalkForFind(folder, "*.*", records, size, sizeOnDisk);
        if (progress.CancelRequested()) {
            return false;
        }
    }
    // Runs the filter only when it is active and no cancel came first. The false it returns on
    // cancel stops the chain of || below before any later filter runs.
    const auto step = [&](bool active, auto&& filter) {
        if (active && !progress.CancelRequested()) {
            filter();
        }
        return !progress.CancelRequested();
    };
    if (!step(criteria.nameActive, [&] { FilterByName(records, criteria.nameMask, progress); }) ||
        !step(criteria.sizeActive, [&] { FilterBySize(records, criteria, progress); }) ||
        !step(criteria.dateActive, [&] { FilterByDate(records, criteria, now, progress); }) ||
        !step(criteria.duplicateActive,
              [&] { FilterDuplicatesOf(records, criteria.duplicateOf, fileSystem, progress); })) {
        return false;
    }
    CRowSink rows(observer);
    observer.HandOver(PassStarted{ResultListKind::kFind});
    for (const auto& record : records) {
        rows.Add(record, ResultListKind::kFind);
    }
    rows.Flush();
    return true;
}

}  // namespace tw
