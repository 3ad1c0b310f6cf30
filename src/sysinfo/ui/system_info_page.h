#pragma once
// The system-information tab: the operating system, the processor with its clock, and the
// space and geometry of the fixed drive the user picks. Everything is read when the page is
// first shown, not at start-up; the clock is measured on a worker thread and its line filled
// when the measurement ends.
#include <windows.h>

#include <atomic>
#include <string>

#include "framework/dialog.h"
#include "framework/worker_thread.h"
#include "sysinfo/system_sources.h"

namespace tw {

class CSystemInfoPage : public CDialog {
  public:
    explicit CSystemInfoPage(SystemSources sources = {});
    ~CSystemInfoPage() override;

    // Whether the processor line has its measured (or given up) clock.
    bool ClockShown() const { return clockShown_; }

  protected:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    void FillOnFirstShow();
    void StartClockMeasurement();
    void ShowClock(WPARAM megahertz, bool measured);
    void ShowDriveFigures(const std::string& root);
    void SetText(int id, const std::string& text);

    SystemSources sources_;
    bool filled_ = false;
    bool clockShown_ = false;
    std::string processorName_;
    ProcessorIdentity processor_;
    std::atomic<bool> stop_{false};
    CWorkerThread clockWorker_;  // last: it ends before the members it reads
};

}  // namespace tw
