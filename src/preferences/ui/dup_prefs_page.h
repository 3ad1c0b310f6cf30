#pragma once
// "Поиск одинаковых" (dialog 117): files or folders, the size limits, the removal of rows left
// without a partner, and the excluded folders.
#include <string>
#include <vector>

#include "preferences/ui/folder_list_section.h"
#include "preferences/ui/preferences_page.h"
#include "preferences/ui/size_limit_controls.h"
#include "search/criteria.h"

namespace tw {

class CDupPrefsPage : public CPreferencesPage {
  public:
    CDupPrefsPage(DuplicateCriteria& criteria, std::vector<std::string>& recentFolders,
                  IFileSystem& files);

    bool TakeData() override;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

  private:
    DuplicateCriteria& criteria_;
    std::vector<std::string>& recent_;
    IFileSystem& files_;
    CSizeLimitControls limits_;
    CFolderListSection folders_;
};

}  // namespace tw
