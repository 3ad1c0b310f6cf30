#pragma once
// "Поиск по дате" (dialog 123): which file time, the window (the last months, the last days, or
// from one date to another) and the excluded folders. Only the controls of the chosen window
// can be used.
#include <string>
#include <vector>

#include "preferences/ui/folder_list_section.h"
#include "preferences/ui/preferences_page.h"
#include "search/criteria.h"

namespace tw {

class CDatePrefsPage : public CPreferencesPage {
  public:
    CDatePrefsPage(DateCriteria& criteria, std::vector<std::string>& recentFolders,
                   IFileSystem& files);

    bool TakeData() override;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

  private:
    void EnableWindowControls();
    void ShowDate(int id, std::int64_t time);
    std::int64_t PickedDate(int id, std::int64_t fallback) const;

    DateCriteria& criteria_;
    std::vector<std::string>& recent_;
    IFileSystem& files_;
    CFolderListSection folders_;
};

}  // namespace tw
