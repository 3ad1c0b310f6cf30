#include "search/ui/search_controller.h"

#include <ctime>
#include <memory>

#include "app/ui/main_window.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_page.h"
#include "search/search_run.h"
#include "search/search_texts.h"
#include "search/ui/statistics_dialog.h"

namespace tw {

CSearchController::CSearchController(CMainWindow& window) : window_(window) {}

CSearchController::~CSearchController() { Abandon(); }

OperationProgress& CSearchController::Progress() { return window_.Progress().Model(); }

bool CSearchController::Start() {
    if (worker_.Running()) return false;
    worker_.Join();
    abandoned_ = false;
    // The worker's own copies, taken as they are when the search starts.
    request_ = window_.Request();
    criteria_ = CriteriaOf(window_.AppSettings());
    for (auto& rows : rows_) rows.clear();
    for (Tab tab : {Tab::kIdentical, Tab::kMask, Tab::kSize, Tab::kDate})
        if (CResultPage* page = window_.ResultPage(tab)) page->GetList().Clear();
    CProgressWindow& progress = window_.Progress();
    progress.Model().SetBusy(true);
    progress.Model().SetLine1(texts::kAnalysing);
    progress.Model().SetLine2("");
    progress.SetTitle(IDS_SEARCHING);
    progress.Show();
    window_.Tray().SetTooltip(LoadText(IDS_ANALYSIS));
    // Priority 0..2 runs the thread at the lowest, below-normal or normal priority.
    const int priority = window_.AppSettings().general.priority - 2;
    return worker_.Start([this] { Work(); }, priority);
}

void CSearchController::Abandon() {
    abandoned_ = true;
    window_.Progress().Model().RequestCancel();
    worker_.Join();
}

void CSearchController::OnPassStarted(ResultListKind list) {
    PostMessageW(window_.Handle(), kPassMessage, static_cast<WPARAM>(list), 0);
}

void CSearchController::OnRows(FoundRowBatch&& rows) {
    auto batch = std::make_unique<FoundRowBatch>(std::move(rows));
    if (PostMessageW(window_.Handle(), kRowsMessage, 0, reinterpret_cast<LPARAM>(batch.get())))
        batch.release();
}

void CSearchController::Finish(const SearchStatistics& statistics) {
    window_.Progress().Hide();
    auto owned = std::make_unique<SearchStatistics>(statistics);
    if (PostMessageW(window_.Handle(), kFinishedMessage, 0, reinterpret_cast<LPARAM>(owned.get())))
        owned.release();
}

bool CSearchController::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kRowsMessage: {
            std::unique_ptr<FoundRowBatch> batch(reinterpret_cast<FoundRowBatch*>(lParam));
            // A batch normally holds the rows of one pass; each list takes its rows at once.
            std::array<FoundRowBatch, kResultListKindCount> byList;
            for (FoundRow& row : *batch) byList[static_cast<size_t>(row.list)].push_back(std::move(row));
            for (size_t list = 0; list < byList.size(); ++list) {
                if (byList[list].empty()) continue;
                const auto kind = static_cast<ResultListKind>(list);
                CResultPage* page =
                    kind == ResultListKind::kFind ? nullptr : window_.ResultPage(TabOf(kind));
                if (page)
                    page->GetList().AddFoundRows(byList[list]);
                else
                    for (FoundRow& row : byList[list]) rows_[list].push_back(std::move(row));
            }
            return true;
        }
        case kPassMessage: {
            const auto list = static_cast<ResultListKind>(wParam);
            window_.SelectTab(TabOf(list));
            // Hidden in the tray, the program tells the pass it is in by the icon's tip.
            window_.Tray().SetTooltip(
                Widen(texts::PassTitle(list, criteria_.duplicates.compareFiles)));
            return true;
        }
        case kFinishedMessage: {
            std::unique_ptr<SearchStatistics> statistics(reinterpret_cast<SearchStatistics*>(lParam));
            statistics_ = *statistics;
            ++completed_;
            worker_.Join();
            window_.Tray().SetTooltip(L"Tidewrack");
            if (abandoned_) return true;
            if (window_.AppSettings().general.soundAfterFinish) MessageBeep(MB_ICONINFORMATION);
            CStatisticsDlg dialog(statistics_);
            dialog.DoModal(window_.Handle());
            return true;
        }
        default:
            return false;
    }
}

void CSearchController::Work() {
    const SearchStatistics statistics =
        RunSearch(SystemFileSystem(), request_, criteria_, *this,
                  static_cast<int64_t>(std::time(nullptr)));
    Finish(statistics);
}

}  // namespace tw
