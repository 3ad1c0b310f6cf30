#pragma once
// "Маска" (dialog 114): the name and the pattern list of one mask group. OK refuses text that
// would corrupt the stored line (a TAB or ";=") and a list without any pattern, and says why.
#include <string>

#include "framework/dialog.h"

namespace tw {

class CMaskDlg : public CDialog {
  public:
    CMaskDlg(std::string name, std::string patterns);

    // After OK.
    const std::string& Name() const { return name_; }
    const std::string& Patterns() const { return patterns_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string name_;
    std::string patterns_;
};

}  // namespace tw
