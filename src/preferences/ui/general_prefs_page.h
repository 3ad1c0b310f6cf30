#pragma once
// "Основные" (dialog 120): how files are deleted, the shell integration, what is kept between
// starts, the sound, the search's priority and the safety level. The integration box acts at
// once: it shows whether the folder menu really holds this copy's command, and a change that
// fails is undone on the box and explained.
#include "app/settings.h"
#include "preferences/ui/preferences_page.h"
#include "shell_integration/ui/shell_integration.h"

namespace tw {

class CGeneralPrefsPage : public CPreferencesPage {
  public:
    CGeneralPrefsPage(GeneralOptions& options, CShellIntegration& shell);

    bool TakeData() override;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;

  private:
    void OnIntegrateClicked();

    GeneralOptions& options_;
    CShellIntegration& shell_;
    // "Integrate" as the page hands it back: changed only by a registration that worked.
    bool integrate_ = false;
};

}  // namespace tw
