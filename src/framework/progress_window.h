#pragma once
// The one progress window of the program. Long operations on worker threads report through its
// model (OperationProgress: atomics and swapped immutable texts) without touching any window; the
// window reads the model on a 100 ms timer. Showing, hiding, the title and the calls a worker
// hands to the user-interface thread travel as posted messages, so a worker never waits for it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "framework/dialog.h"
#include "base/operation_progress.h"

namespace tw {

class CProgressWindow : public CDialog {
  public:
    CProgressWindow();
    ~CProgressWindow() override { Destroy(); }  // drops the queued calls as this window

    // What workers write and read; the cancel button sets its cancel flag.
    OperationProgress& Model() { return model_; }
    bool CancelRequested() const { return model_.CancelRequested(); }

    // Any thread.
    void SetTitle(UINT titleId);
    void Show();  // clears the cancel flag, disables the owner, centres over it and shows
    void Hide();  // enables the owner and hides
    // Runs `call` on the window's thread after the calls posted before it. False when the
    // window is gone; the call is then dropped without running.
    bool PostCall(std::function<void()> call);
    // UI thread: "Фоновый" and the minimise box. The operation goes on while the owner waits
    // in the tray (or minimised, without a tray icon); this window returns with the owner.
    void SendToBackground();

    // UI thread: the texts shown now.
    std::wstring Line1() const;
    std::wstring Line2() const;
    // UI thread: brings the window up to date with the model at once (the timer does it too).
    void Refresh();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCancel() override;

  private:
    void Post(UINT message, WPARAM wParam = 0);
    void ApplyBusy(bool busy);
    void ApplyRange(uint32_t lower, uint32_t upper);
    void ShowNow();
    void HideNow();
    // Sent to the background, the window comes back when its owner does (from the tray or
    // from the taskbar) while the operation still runs.
    void ReturnWithOwner();

    OperationProgress model_;
    UINT titleId_;
    bool shownBusy_ = false;
    uint32_t shownLower_ = 0;
    uint32_t shownUpper_ = 100;
    uint32_t shownPosition_ = 0;
    std::shared_ptr<const std::string> shownLine1_;
    std::shared_ptr<const std::string> shownLine2_;
    bool ownerDisabled_ = false;
    bool waitingForOwner_ = false;
    std::atomic<HWND> callTarget_{nullptr};  // read by workers
};

}  // namespace tw
