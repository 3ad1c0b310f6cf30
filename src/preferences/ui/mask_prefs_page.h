#pragma once
// "Поиск по маске" (dialog 122): the mask groups, each a row with a tick (switched on), its name
// and its patterns, and the excluded folders. Groups are added, changed and deleted through the
// list's menu (152) or the bar under it; a new group starts switched off.
#include <string>
#include <vector>

#include "preferences/ui/button_bar.h"
#include "preferences/ui/folder_list_section.h"
#include "preferences/ui/preferences_page.h"
#include "search/criteria.h"
#include "search/mask_groups.h"

namespace tw {

class CMaskPrefsPage : public CPreferencesPage {
  public:
    CMaskPrefsPage(MaskCriteria& criteria, std::vector<std::string>& recentFolders,
                   IFileSystem& files);

    bool TakeData() override;

    // The rows as the list shows them.
    std::vector<MaskGroup> Rows() const;

    // The list's commands.
    void AddGroup();
    void ChangeSelected();
    void DeleteSelected();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

  private:
    HWND List() const;
    int FirstSelected() const;
    void InsertRow(int index, const MaskGroup& group);
    void SetRowTexts(int index, const std::string& name, const std::string& patterns);
    void ShowMenu(POINT screen);

    MaskCriteria& criteria_;
    std::vector<std::string>& recent_;
    IFileSystem& files_;
    CButtonBar bar_;
    CFolderListSection folders_;
};

}  // namespace tw
