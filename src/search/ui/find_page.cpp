#include "search/ui/find_page.h"

#include <ctime>
#include <memory>

#include "platform/file_system.h"
#include "resource.h"
#include "search/search_run.h"
#include "search_setup/ui/find_dialog.h"

namespace tw {

CFindPage::CFindPage(const ListColours& colours, CProgressWindow& progress)
    : CResultPage(IDD_PAGE_FIND, colours), progress_(progress) {
    // The explicit window starts as today, not as 1970.
    criteria_.from = criteria_.to = static_cast<std::int64_t>(std::time(nullptr));
}

CFindPage::~CFindPage() {
    Abandon();
}

void CFindPage::NewSearch() {
    if (Running())
        return;
    CFindDlg dialog(criteria_);
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    criteria_ = dialog.Criteria();
    StartFind(criteria_);
}

bool CFindPage::StartFind(const FindCriteria& criteria) {
    if (Running())
        return false;
    worker_.Join();
    running_ = criteria;
    GetList().Clear();
    progress_.Model().SetBusy(true);
    progress_.Model().SetLine2("");
    progress_.SetTitle(IDS_SEARCHING);
    progress_.Show();
    return worker_.Start([this] {
        RunFind(SystemFileSystem(), running_, *this, static_cast<std::int64_t>(std::time(nullptr)));
        progress_.Hide();
        PostMessageW(Handle(), kFinishedMessage, 0, 0);
    });
}

void CFindPage::OnRows(FoundRowBatch&& rows) {
    auto batch = std::make_unique<FoundRowBatch>(std::move(rows));
    if (PostMessageW(Handle(), kRowsMessage, 0, reinterpret_cast<LPARAM>(batch.get())))
        batch.release();
}

bool CFindPage::OnCommand(int id, int code, HWND control) {
    if (id == IDC_FIND_NEW_SEARCH) {
        if (code == BN_CLICKED)
            NewSearch();
        return true;
    }
    return CResultPage::OnCommand(id, code, control);
}

bool CFindPage::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case kRowsMessage: {
            std::unique_ptr<FoundRowBatch> batch(reinterpret_cast<FoundRowBatch*>(lParam));
            GetList().AddFoundRows(*batch);
            result = 0;
            return true;
        }
        case kFinishedMessage:
            // Rows were posted before this: the list holds them all now.
            worker_.Join();
            ++completed_;
            result = 0;
            return true;
        default:
            return false;
    }
}

void CFindPage::OnDestroy() {
    Abandon();
    // Batches still queued for the page would be lost with it: take them.
    MSG message;
    while (PeekMessageW(&message, Handle(), kRowsMessage, kRowsMessage, PM_REMOVE))
        delete reinterpret_cast<FoundRowBatch*>(message.lParam);
    CResultPage::OnDestroy();
}

void CFindPage::Abandon() {
    if (!worker_.Running()) {
        worker_.Join();
        return;
    }
    progress_.Model().RequestCancel();
    worker_.Join();
}

}  // namespace tw
