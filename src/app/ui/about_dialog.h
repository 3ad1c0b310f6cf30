#pragma once
// The About box (modal) and the splash window shown while the main window starts.
#include "framework/dialog.h"

namespace tw {

class CAboutDialog : public CDialog {
  public:
    CAboutDialog();

  protected:
    bool OnNotify(NMHDR* header, LRESULT& result) override;
};

class CSplashWindow : public CDialog {
  public:
    CSplashWindow();

  protected:
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
};

}  // namespace tw
