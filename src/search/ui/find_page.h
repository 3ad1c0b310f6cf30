#pragma once
// The find page: a result page whose "Новый Поиск" opens the find dialog and runs the find
// search on a worker thread; rows join the list as the search hands them over.
#include <windows.h>

#include "framework/progress_window.h"
#include "framework/worker_thread.h"
#include "results/ui/result_page.h"
#include "search/criteria.h"
#include "search/search_observer.h"

namespace tw {

class CFindPage : public CResultPage, private ISearchObserver {
  public:
    // `progress` shows the search and carries its cancel button.
    CFindPage(const ListColours& colours, CProgressWindow& progress);
    ~CFindPage() override;

    // The criteria the page keeps for the next find dialog (for this session only).
    const FindCriteria& Criteria() const { return criteria_; }
    // Opens the find dialog; on OK keeps its criteria and starts the search.
    void NewSearch();
    // Empties the list and starts the search of `criteria` (already confirmed); false while one
    // runs.
    bool StartFind(const FindCriteria& criteria);
    bool Running() const { return worker_.Running(); }
    // Searches that ended (the user-interface thread has taken their last rows).
    int CompletedSearches() const { return completed_; }

  protected:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;

  private:
    enum : UINT { kRowsMessage = WM_APP + 60, kFinishedMessage };

    // ISearchObserver, on the worker thread.
    OperationProgress& Progress() override { return progress_.Model(); }
    void OnRows(FoundRowBatch&& rows) override;

    void Abandon();

    CProgressWindow& progress_;
    FindCriteria criteria_;
    FindCriteria running_;  // the worker's copy
    CWorkerThread worker_;
    int completed_ = 0;
};

}  // namespace tw
