#pragma once
// The columns of an export: every column of the list offered checked; OK keeps the checked ones.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace tw {

class CColumnsDlg : public CDialog {
  public:
    // `names`: the list's header texts, in column order (they may be empty or repeat).
    explicit CColumnsDlg(std::vector<std::string> names);

    // The chosen columns by index: after OK the checked ones in order; every column when the
    // dialog was closed any other way.
    const std::vector<std::size_t>& Chosen() const { return chosen_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::vector<std::string> names_;
    std::vector<std::size_t> chosen_;
};

}  // namespace tw
