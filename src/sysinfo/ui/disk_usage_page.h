#pragma once
// The disk-usage tab: the fixed drives, "Анализ", and the list of the analysed drive. The
// analysis runs on a worker thread with the program's progress window; the worker never touches
// the list: it hands the finished analysis to the window thread, which shows it.
#include <windows.h>

#include <memory>
#include <string>

#include "app/settings.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/progress_window.h"
#include "framework/worker_thread.h"
#include "platform/file_system.h"
#include "sysinfo/ui/disk_usage_list.h"

namespace tw {

// What the page needs from the program: the list colours, the one progress window and the file
// system to analyse.
struct DiskUsagePageContext {
    const ListColours& colours;
    CProgressWindow& progress;
    IFileSystem& files;
};

class CDiskUsagePage : public CDialog {
  public:
    // Posted by the worker with the finished analysis (an owned CDiskUsageView*, null when
    // cancelled) in lParam.
    enum : UINT { kAnalysisFinished = WM_APP + 60 };

    explicit CDiskUsagePage(DiskUsagePageContext context);
    ~CDiskUsagePage() override;

    CDiskUsageList& List() { return list_; }
    void ApplySettings(const ListColours& colours) { list_.ApplySettings(colours); }

    // Starts the analysis of the drive root `root` ("C:\"); false when an analysis runs.
    bool StartAnalysis(const std::string& root);
    bool Analysing() const { return worker_.Running() || waiting_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    void Finish(std::unique_ptr<CDiskUsageView> view);
    void StopWorker();

    DiskUsagePageContext context_;
    CDiskUsageList list_;
    AnchorLayout layout_;
    bool waiting_ = false;  // an analysis was started and its result has not been shown
    CWorkerThread worker_;  // last: it ends before the members it uses
};

}  // namespace tw
