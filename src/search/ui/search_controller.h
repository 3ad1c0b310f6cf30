#pragma once
// Runs a search of the main window on a worker thread. The worker reports through the progress
// window's model and hands found rows over in posted batches; the window thread applies them,
// hides the progress window and shows the statistics when the search has ended.
#include <windows.h>

#include <array>
#include <atomic>
#include <vector>

#include "framework/worker_thread.h"
#include "search/criteria.h"
#include "search/search_observer.h"
#include "search/search_run.h"
#include "search/statistics_text.h"

namespace tw {

class CMainWindow;

class CSearchController : public ISearchObserver {
public:
    // Messages the worker posts to the main window; it hands them to HandleMessage.
    enum : UINT { kRowsMessage = WM_APP + 40, kPassMessage, kFinishedMessage };

    explicit CSearchController(CMainWindow& window);
    ~CSearchController() override;

    // Starts the search of the window's request; false when one is still running.
    bool Start();
    // The window is closing: cancel and wait for the worker.
    void Abandon();
    bool Running() const { return worker_.Running(); }

    // UI thread: applies a posted message; false when it is not one of ours.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Rows received for a list that has no result page (the find list).
    const std::vector<FoundRow>& Rows(ResultListKind list) const {
        return rows_[static_cast<size_t>(list)];
    }
    const SearchStatistics& LastStatistics() const { return statistics_; }
    int CompletedSearches() const { return completed_; }

    // ISearchObserver, on the worker thread.
    OperationProgress& Progress() override;
    void OnPassStarted(ResultListKind list) override;
    void OnRows(FoundRowBatch&& rows) override;

private:
    void Work();
    void Finish(const SearchStatistics& statistics);

    CMainWindow& window_;
    CWorkerThread worker_;
    SearchRequest request_;  // the worker's copies
    SearchCriteriaSet criteria_;
    std::array<std::vector<FoundRow>, kResultListKindCount> rows_;
    SearchStatistics statistics_;
    int completed_ = 0;
    bool abandoned_ = false;
};

}  // namespace tw
