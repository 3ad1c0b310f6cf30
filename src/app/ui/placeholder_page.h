#pragma once
// A tab page whose contents come with its own window; until then it shows its template.
#include "framework/dialog.h"

namespace tw {

class CPlaceholderPage : public CDialog {
  public:
    using CDialog::CDialog;

  protected:
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}
};

}  // namespace tw
