/*
 * Runs one whole search on the worker thread. The folders are reduced so that none is walked
 * twice, then walked into one shared record list. Each chosen pass then reads that list, and may
 * shrink it, sending its rows through the row sink to the observer. The passes run in a fixed
 * order, each announced by a PassStarted piece before its rows, and the sink's totals for each
 * list become the returned statistics.
 */
#include "search/search_run.h"

#include "search/duplicates.h"
#include "search/file_scanner.h"
#include "search/filters.h"
#include "search/search_folders.h"
#include "search/search_texts.h"
#include "search/search_walk.h"
#include "search/stopwatch.h"

namespace tw {

SearchStatistics RunSearch(IFileSystem& fileSystem, const SearchRequest& request,
                           const SearchCriteriaSet& criteria, ISearchObserver& observer,
                           std::int64_t now) {
    SearchStatistics statistics;
    CStopwatch stopwatch;
    stopwatch.Start();

    OperationProgress& progress = observer.Progress();
    // The cancel flag is the caller's: it clears it when it shows the progress, and a cancel
    // that arrives before the worker starts still counts.
    progress.SetBusy(true);
    progress.SetLine1(texts::kAnalysing);

    FileRecordList records;
    CFolderWalker walker(fileSystem, &progress);
    walker.SetSafeMode(criteria.safeMode);
    // Cancel is checked here between root folders, and inside the walker after each entry.
    for (const auto& folder : ReduceSearchFolders(request.folders, fileSystem)) {
        if (progress.CancelRequested()) {
            break;
        }
        // Each root's size totals are not used by the search; only the count of files it analysed
        // is kept.
        std::uint64_t size = 0;
        std::uint64_t sizeOnDisk = 0;
        statistics.filesAnalysed += static_cast<std::int64_t>(
            walker.WalkForSearch(folder, "*.*", size, sizeOnDisk, &records));
    }
    progress.SetLine2("");
    progress.SetBusy(false);

    CRowSink rows(observer);
    PassContext context{fileSystem, progress, rows};
    // A pass runs only when it is chosen and no cancel has arrived. Its PassStarted goes out
    // before its rows, and the flush hands over its buffered rows before the next pass announces
    // itself.
    const auto pass = [&](bool chosen, ResultListKind list, auto&& run) {
        if (chosen && !progress.CancelRequested()) {
            observer.HandOver(PassStarted{list});
            run();
            rows.Flush();
        }
    };
    pass(request.findByMask, ResultListKind::kMask,
         [&] { FindByMask(records, criteria.mask, context); });
    // FindBySize removes from `records` every file it reports and every empty folder it finds, so
    // the duplicates and date passes never see those records.
    pass(request.findBySize, ResultListKind::kSize,
         [&] { FindBySize(records, criteria.size, context); });
    pass(request.findDuplicates, ResultListKind::kDuplicates, [&] {
        if (criteria.duplicates.compareFiles) {
            FindDuplicateFiles(records, criteria.duplicates, context);
        } else {
            FindDuplicateFolders(records, criteria.duplicates, context);
        }
    });
    pass(request.findByDate, ResultListKind::kDate,
         [&] { FindByDate(records, criteria.date, now, context); });
    rows.Flush();

    stopwatch.Stop();
    // The elapsed time covers the walk and every pass that ran.
    statistics.elapsedSeconds = stopwatch.ElapsedSeconds();
    const auto figures = [&](ResultListKind list) {
        const ListTotals& totals = rows.Totals(list);
        return ListFigures{static_cast<std::int64_t>(totals.rows), totals.sizeOnDisk};
    };
    statistics.byMask = figures(ResultListKind::kMask);
    statistics.bySize = figures(ResultListKind::kSize);
    statistics.identical = figures(ResultListKind::kDuplicates);
    statistics.byDate = figures(ResultListKind::kDate);
    return statistics;
}

}  // namespace tw
