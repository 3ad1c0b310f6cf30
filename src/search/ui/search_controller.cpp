/*
 * Starts the main search and routes what it hands over to the result pages. Start refuses while a
 * long operation runs. It snapshots the criteria from the settings, clears the four lists and the
 * held-back rows, and starts RunSearch as a long task. Receive brings forward each pass's page and
 * sorts each row batch into its list, holding rows for lists that have no page. Finish shows the
 * statistics.
 */
#include "search/ui/search_controller.h"

#include <ctime>

#include "app/settings.h"
#include "framework/long_operation.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_page.h"
#include "results/ui/result_pages.h"
#include "search/search_run.h"
#include "search/search_texts.h"
#include "search/ui/statistics_dialog.h"

namespace tw {

CSearchController::CSearchController(const PageContext& context, IResultPages& pages)
    : context_(context), pages_(pages) {}

bool CSearchController::Start(const SearchRequest& request) {
    CLongOperation& operation = context_.operation;
    if (operation.Running())
        return false;
    // The worker's own copies, taken as they are when the search starts.
    const Settings& settings = context_.settings;
    const SearchCriteriaSet criteria = CriteriaOf(settings);
    // Kept for Receive, which names the duplicates pass with it after the worker has started.
    comparesFiles_ = criteria.duplicates.compareFiles;
    for (auto& rows : rows_)
        rows.clear();
    for (ResultListKind list : {ResultListKind::kDuplicates, ResultListKind::kMask,
                                ResultListKind::kSize, ResultListKind::kDate})
        if (CResultPage* page = pages_.PageOf(list))
            page->GetList().Clear();
    OperationProgress& progress = operation.Progress();
    progress.SetBusy(true);
    progress.SetLine1(texts::kAnalysing);
    progress.SetLine2("");
    pages_.ShowStatus(LoadText(IDS_ANALYSIS));

    LongTask<SearchStatistics, SearchPiece> task;
    task.title = IDS_SEARCHING;
    // Priority 0..2 runs the thread at the lowest, below-normal or normal priority.
    task.priority = settings.general.priority - 2;
    task.work = [request, criteria, &files = context_.files,
                 now = static_cast<int64_t>(std::time(nullptr))](ISearchObserver& report) {
        return RunSearch(files, request, criteria, report, now);
    };
    task.receive = [this](SearchPiece&& piece) { Receive(std::move(piece)); };
    task.finish = [this](SearchStatistics&& statistics) { Finish(statistics); };
    return operation.Start(std::move(task));
}

void CSearchController::Receive(SearchPiece&& piece) {
    if (const auto* pass = std::get_if<PassStarted>(&piece)) {
        pages_.ShowPage(pass->list);
        // Hidden in the tray, the program tells the pass it is in by the icon's tip.
        pages_.ShowStatus(Widen(texts::PassTitle(pass->list, comparesFiles_)));
        return;
    }
    // A batch normally holds the rows of one pass; each list takes its rows at once.
    std::array<FoundRowBatch, kResultListKindCount> byList;
    // Each row is placed in the slot for its own list, so a batch that spans several lists is
    // still split correctly.
    for (FoundRow& row : std::get<FoundRowBatch>(piece))
        byList[static_cast<size_t>(row.list)].push_back(std::move(row));
    for (size_t list = 0; list < byList.size(); ++list) {
        if (byList[list].empty())
            continue;
        if (CResultPage* page = pages_.PageOf(static_cast<ResultListKind>(list)))
            page->GetList().AddFoundRows(byList[list]);
        else
            for (FoundRow& row : byList[list])
                rows_[list].push_back(std::move(row));
    }
}

void CSearchController::Finish(const SearchStatistics& statistics) {
    // Once the search ends, the status returns from the pass title to the program name.
    pages_.ShowStatus(L"Tidewrack");
    if (context_.settings.general.soundAfterFinish)
        MessageBeep(MB_ICONINFORMATION);
    CStatisticsDlg dialog(statistics);
    dialog.DoModal(context_.owner);
}

}  // namespace tw
