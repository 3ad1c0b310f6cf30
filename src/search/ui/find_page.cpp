/*
 * Runs the find search from its page. The page keeps the last confirmed criteria to seed the
 * dialog. StartFind hands a copy of them to a long operation whose worker calls RunFind. The page
 * takes only the row batches the worker hands over, and counts each search that finishes.
 */
#include "search/ui/find_page.h"

#include <ctime>
#include <variant>

#include "framework/long_operation.h"
#include "resource.h"
#include "search/search_observer.h"
#include "search/search_run.h"
#include "search_setup/ui/find_dialog.h"

namespace tw {

CFindPage::CFindPage(const PageContext& context) : CResultPage(IDD_PAGE_FIND, context) {
    // The explicit window starts as today, not as 1970.
    criteria_.from = criteria_.to = static_cast<std::int64_t>(std::time(nullptr));
}

bool CFindPage::Running() const {
    return Context().operation.Running();
}

void CFindPage::NewSearch() {
    if (Running())
        return;
    // The dialog opens with the criteria kept from the last search, or with those set up in the
    // constructor.
    CFindDlg dialog(Context().files, criteria_);
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    criteria_ = dialog.Criteria();
    StartFind(criteria_);
}

bool CFindPage::StartFind(const FindCriteria& criteria) {
    CLongOperation& operation = Context().operation;
    if (operation.Running())
        return false;
    GetList().Clear();
    OperationProgress& progress = operation.Progress();
    progress.SetBusy(true);
    progress.SetLine2("");

    LongTask<bool, SearchPiece> task;
    task.title = IDS_SEARCHING;
    // The criteria are captured by copy, so later dialog changes cannot reach a running search.
    // `now` is read once, when the search starts.
    task.work = [criteria, &files = Context().files,
                 now = static_cast<std::int64_t>(std::time(nullptr))](ISearchObserver& report) {
        return RunFind(files, criteria, report, now);
    };
    task.receive = [this](SearchPiece&& piece) {
        // PassStarted pieces are ignored here, because the find page holds a single list.
        if (const auto* rows = std::get_if<FoundRowBatch>(&piece))
            GetList().AddFoundRows(*rows);
    };
    // No statistics after a find search: the list is the answer.
    task.finish = [this](bool&&) { ++completed_; };
    return operation.Start(std::move(task));
}

bool CFindPage::OnCommand(int id, int code, HWND control) {
    if (id == IDC_FIND_NEW_SEARCH) {
        if (code == BN_CLICKED)
            NewSearch();
        // A command with this id is consumed whatever its notification code, so it never reaches
        // CResultPage.
        return true;
    }
    return CResultPage::OnCommand(id, code, control);
}

}  // namespace tw
