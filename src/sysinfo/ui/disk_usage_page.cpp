/*
 * Drives the disk-usage tab. OnInitDialog fills the drive box, sets up the layout and attaches the
 * list; a click on the analyse button starts the analysis as a task of the shared long operation,
 * and its finish callback hands the built view to the list on the window thread. waiting_ marks a
 * started analysis whose result has not yet been shown. StopAnalysis abandons the operation from
 * OnDestroy and from the destructor, but only while waiting_ is set.
 */
#include "sysinfo/ui/disk_usage_page.h"

#include "app/settings.h"
#include "framework/long_operation.h"
#include "resource.h"
#include "sysinfo/disk_usage_analysis.h"
#include "sysinfo/disk_usage_texts.h"
#include "platform/volumes.h"
#include "sysinfo/ui/fixed_drive_box.h"

namespace tw {

CDiskUsagePage::CDiskUsagePage(const PageContext& context)
    : CDialog(IDD_PAGE_DISK_USAGE), context_(context) {}

CDiskUsagePage::~CDiskUsagePage() {
    // StopAnalysis runs before Destroy; if Destroy leads to OnDestroy, the second StopAnalysis
    // finds waiting_ already cleared and returns.
    StopAnalysis();
    Destroy();
}

bool CDiskUsagePage::OnInitDialog() {
    FillFixedDriveBox(Item(IDC_USAGE_DRIVES), FixedDriveRoots());
    layout_.SetParent(Handle());
    // The button keeps its distance to the right edge, the drive box stretches across, and the
    // list grows in both directions with the page.
    layout_.Add(Item(IDC_USAGE_ANALYSE), kAnchorRight);
    layout_.Add(Item(IDC_USAGE_DRIVES), kAnchorLeft | kAnchorRight);
    layout_.Add(Item(IDC_USAGE_LIST), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    list_.Attach(Item(IDC_USAGE_LIST), context_.settings.colours, context_.files);
    return true;
}

bool CDiskUsagePage::OnCommand(int id, int code, HWND control) {
    if (id == IDC_USAGE_ANALYSE && code == BN_CLICKED) {
        const std::string root = SelectedDriveRoot(Item(IDC_USAGE_DRIVES));
        // An empty root means no drive is selected; the click still counts as handled.
        if (!root.empty()) {
            StartAnalysis(root);
        }
        return true;
    }
    // The list's context-menu commands arrive as WM_COMMAND ids; whatever the list does not claim
    // goes to the base dialog.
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
    CLongOperation& operation = context_.operation;
    // Refuses while this page waits for its own result, or while any other long work holds the
    // shared operation.
    if (Analysing() || operation.Running()) {
        return false;
    }
    // The rows go with the old analysis: nothing on the list points into what the task builds.
    list_.Clear();
    OperationProgress& progress = operation.Progress();
    progress.SetBusy(true);
    progress.SetLine1(texts::kUsageAnalysing);
    progress.SetLine2(root);

    // Shared: the long operation keeps a copy of the result for a failed task.
    using Analysis = std::shared_ptr<CDiskUsageView>;
    LongTask<Analysis> task;
    task.title = IDS_ANALYSIS;
    // The task gets copies of the root and of the current sort column and direction, so the view
    // comes back sorted as the list is now; only the file system is captured by reference.
    task.work = [&files = context_.files, root, column = list_.SortColumn(),
                 ascending = list_.SortAscending()](IOperationReport<NoPieces>& report) {
        return Analysis(RunDiskUsageAnalysis(files, root, report.Progress(), column, ascending));
    };
    task.finish = [this](Analysis&& analysis) { Finish(std::move(analysis)); };
    // waiting_ takes Start's result, so when the operation does not start the page is not marked
    // as analysing and StartAnalysis returns false.
    waiting_ = operation.Start(std::move(task));
    return waiting_;
}

void CDiskUsagePage::Finish(std::shared_ptr<CDiskUsageView> view) {
    waiting_ = false;
    // waiting_ is cleared before the view is handed over, so the page no longer counts as
    // analysing once the list shows the result.
    context_.operation.Progress().SetBusy(false);
    // A cancelled or failed analysis leaves the list empty.
    list_.SetView(std::move(view));
    SetFocus(list_.Handle());
}

void CDiskUsagePage::StopAnalysis() {
    // With no result awaited there is nothing to abandon, which also makes a repeated call
    // harmless.
    if (!waiting_) {
        return;
    }
    context_.operation.Abandon();
    waiting_ = false;
}

void CDiskUsagePage::OnDestroy() {
    StopAnalysis();
}

}  // namespace tw
