#pragma once
// The find dialog: where to look, names, copies of a file, a time window and size limits, edited
// as the find page's criteria.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "platform/file_system.h"
#include "search/criteria.h"

namespace tw {

class CFindDlg : public CDialog {
  public:
    // The folder tree behind "..." shows the folders of `files`.
    CFindDlg(IFileSystem& files, FindCriteria criteria);

    // After OK: the values shown, normalised, with the filters that take part decided.
    const FindCriteria& Criteria() const { return criteria_; }

    // Asks the user for a file (the "..." beside "Дубликат файла:"); nothing when cancelled.
    // The system's open-file dialog unless replaced.
    using FileChooser = std::function<std::optional<std::string>(HWND owner)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;

  private:
    void ShowValues();
    void ReadControls();
    void EnableDateControls();
    void EnableSizeControls();
    void ChooseFolders();
    void ChooseFile();

    IFileSystem& files_;
    FindCriteria criteria_;
    FileChooser chooseFile_;
    std::vector<std::string> recentFolders_;  // the folder dialog's, unused in check-box mode
};

}  // namespace tw
