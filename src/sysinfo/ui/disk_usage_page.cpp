#include "sysinfo/ui/disk_usage_page.h"

#include "resource.h"
#include "sysinfo/disk_usage_analysis.h"
#include "sysinfo/disk_usage_texts.h"
#include "platform/volumes.h"
#include "sysinfo/ui/fixed_drive_box.h"

namespace tw {

CDiskUsagePage::CDiskUsagePage(DiskUsagePageContext context)
    : CDialog(IDD_PAGE_DISK_USAGE), context_(context) {}

CDiskUsagePage::~CDiskUsagePage() {
    StopWorker();
    Destroy();
}

bool CDiskUsagePage::OnInitDialog() {
    FillFixedDriveBox(Item(IDC_USAGE_DRIVES), FixedDriveRoots());
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_USAGE_ANALYSE), kAnchorRight);
    layout_.Add(Item(IDC_USAGE_DRIVES), kAnchorLeft | kAnchorRight);
    layout_.Add(Item(IDC_USAGE_LIST), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    list_.Attach(Item(IDC_USAGE_LIST), context_.colours, context_.files);
    return true;
}

bool CDiskUsagePage::OnCommand(int id, int code, HWND control) {
    if (id == IDC_USAGE_ANALYSE && code == BN_CLICKED) {
        const std::string root = SelectedDriveRoot(Item(IDC_USAGE_DRIVES));
        if (!root.empty()) {
            StartAnalysis(root);
        }
        return true;
    }
    if (list_.OnCommand(id)) {
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

bool CDiskUsagePage::OnNotify(NMHDR* header, LRESULT& result) {
    return list_.HandleNotify(header, result);
}

void CDiskUsagePage::OnSize(UINT, int, int) {
    layout_.Resize();
}

bool CDiskUsagePage::StartAnalysis(const std::string& root) {
    if (Analysing()) {
        return false;
    }
    worker_.Join();
    // The rows go with the old analysis: nothing on the list points into what the worker builds.
    list_.Clear();
    OperationProgress& progress = context_.progress.Model();
    progress.SetBusy(true);
    progress.SetLine1(texts::kUsageAnalysing);
    progress.SetLine2(root);
    context_.progress.SetTitle(IDS_ANALYSIS);
    context_.progress.Show();
    const int column = list_.SortColumn();
    const bool ascending = list_.SortAscending();
    HWND page = Handle();
    IFileSystem& files = context_.files;
    waiting_ = true;
    const bool started = worker_.Start([page, &files, &progress, root, column, ascending] {
        std::unique_ptr<CDiskUsageView> view;
        try {
            view = RunDiskUsageAnalysis(files, root, progress, column, ascending);
        } catch (...) {
            view.reset();  // out of memory: nothing to show
        }
        if (PostMessageW(page, kAnalysisFinished, 0, reinterpret_cast<LPARAM>(view.get()))) {
            view.release();  // the page owns it now
        }
    });
    if (!started) {
        waiting_ = false;
        context_.progress.Hide();
    }
    return started;
}

bool CDiskUsagePage::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != kAnalysisFinished) {
        return false;
    }
    std::unique_ptr<CDiskUsageView> view(reinterpret_cast<CDiskUsageView*>(lParam));
    worker_.Join();
    Finish(std::move(view));
    result = 0;
    return true;
}

void CDiskUsagePage::Finish(std::unique_ptr<CDiskUsageView> view) {
    waiting_ = false;
    context_.progress.Model().SetBusy(false);
    context_.progress.Hide();
    // A cancelled analysis leaves the list empty.
    list_.SetView(std::move(view));
    SetFocus(list_.Handle());
}

void CDiskUsagePage::StopWorker() {
    if (!worker_.Running() && !waiting_) {
        return;
    }
    context_.progress.Model().RequestCancel();
    worker_.Join();
    waiting_ = false;
    // A result posted but never shown is freed here.
    MSG message;
    while (Handle() &&
           PeekMessageW(&message, Handle(), kAnalysisFinished, kAnalysisFinished, PM_REMOVE)) {
        delete reinterpret_cast<CDiskUsageView*>(message.lParam);
    }
}

void CDiskUsagePage::OnDestroy() {
    StopWorker();
}

}  // namespace tw
