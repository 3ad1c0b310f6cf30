#pragma once
// The filter dialog of a result list: a folder text and/or file masks that choose rows, and
// whether the chosen rows are checked, cleared or removed from the list, or every other row is.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "platform/file_system.h"
#include "results/marking/row_filter.h"

namespace tw {

class CFilterDlg : public CDialog {
  public:
    // `recentFolders` is the recently chosen folders list that the "..." button's folder dialog
    // shows and adds to.
    CFilterDlg(IFileSystem& files, std::vector<std::string>& recentFolders);

    // The entries: set before the dialog opens, read after OK.
    FilterCriteria& Criteria() { return criteria_; }
    const FilterCriteria& Criteria() const { return criteria_; }
    FilterAction Action() const { return action_; }
    void SetAction(FilterAction action) { action_ = action; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;

  private:
    // The criteria as the dialog shows them now.
    void ReadEntries();
    void EnableEdits();
    void ChooseFolder();

    IFileSystem& files_;
    std::vector<std::string>& recent_;
    FilterCriteria criteria_;
    FilterAction action_ = FilterAction::kCheck;
};

}  // namespace tw
