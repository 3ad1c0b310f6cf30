#pragma once
// The small modeless window of the program's own deletion: the path being deleted, a bar with
// one step per source, and Cancel. It keeps the program responsive by working off the message
// queue whenever the deletion reports.
#include <windows.h>

#include <string>

#include "framework/dialog.h"
#include "results/operations/delete_walk.h"

namespace tw {

class CDeleteProgressDlg : public CDialog, public IDeleteWalkObserver {
  public:
    // `captionId` 0 gives the general caption.
    explicit CDeleteProgressDlg(UINT captionId = 0);
    ~CDeleteProgressDlg() override;

    // Disables the owner's top-level window while the window exists.
    bool Create(HWND owner);
    void Destroy();

    void SetRange(int lower, int upper);
    void SetStep(int step);
    void SetPosition(int position);
    void Step();
    // Works off the pending messages, then returns and clears the cancel flag.
    bool TestCancel();
    void SetStatus(const std::string& path);

    // The deletion walk reports here.
    void ShowPath(const std::string& path) override { SetStatus(path); }
    bool CancelRequested() override { return TestCancel(); }
    void Stepped() override { Step(); }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override { cancel_ = true; }

  private:
    void PumpMessages();

    UINT captionId_;
    int lower_ = 0;
    int upper_ = 100;
    int step_ = 10;
    bool cancel_ = false;
    HWND disabledOwner_ = nullptr;
};

}  // namespace tw
