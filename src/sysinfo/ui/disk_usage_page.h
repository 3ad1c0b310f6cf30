#pragma once
// The disk-usage tab: the fixed drives, "Анализ", and the list of the analysed drive. The
// analysis is the program's long work, behind its progress window; the task never touches the
// list: the window thread shows the finished analysis.
#include <windows.h>

#include <memory>
#include <string>

#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/page_context.h"
#include "sysinfo/ui/disk_usage_list.h"

namespace tw {

class CDiskUsagePage : public CDialog {
  public:
    explicit CDiskUsagePage(const PageContext& context);
    ~CDiskUsagePage() override;

    CDiskUsageList& List() { return list_; }
    void ApplySettings(const ListColours& colours) { list_.ApplySettings(colours); }

    // Starts the analysis of the drive root `root` ("C:\"); false when an analysis runs.
    bool StartAnalysis(const std::string& root);
    bool Analysing() const { return waiting_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    void Finish(std::shared_ptr<CDiskUsageView> view);
    // The page goes while its analysis runs: the analysis goes with it.
    void StopAnalysis();

    PageContext context_;
    CDiskUsageList list_;
    AnchorLayout layout_;
    bool waiting_ = false;  // an analysis was started and its result has not been shown
};

}  // namespace tw
