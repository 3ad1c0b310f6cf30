#pragma once
// The system-information tab: the operating system, the processor with its clock, and the
// space and geometry of the fixed drive the user picks. Everything is read when the page is
// first shown, not at start-up. The clock is measured on a timer of the page: the counters are
// read at each tick, so nothing waits and no thread runs; its line is filled when it ends.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/dialog.h"
#include "sysinfo/clock_measurement.h"
#include "sysinfo/system_sources.h"

namespace tw {

class CSystemInfoPage : public CDialog {
  public:
    explicit CSystemInfoPage(SystemSources sources = {});

    // Whether the processor line has its measured (or given up) clock.
    bool ClockShown() const { return clockShown_; }

  protected:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    void FillOnFirstShow();
    void StartClockMeasurement();
    void ShowClock(std::optional<std::uint32_t> megahertz);
    void ShowDriveFigures(const std::string& root);
    void SetText(int id, const std::string& text);

    SystemSources sources_;
    bool filled_ = false;
    bool clockShown_ = false;
    std::string processorName_;
    ProcessorIdentity processor_;
    std::unique_ptr<ITickSource> ticks_;
    std::optional<CClockMeasurement> clock_;
};

}  // namespace tw
