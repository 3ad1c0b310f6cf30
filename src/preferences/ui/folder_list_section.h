#pragma once
// The excluded folders of a search page: the folder list (359) with its menu, and the button
// bar under it, whose buttons do what the menu does.
#include <windows.h>

#include <string>
#include <vector>

#include "preferences/ui/button_bar.h"
#include "search_setup/ui/folder_list_box.h"

namespace tw {

class CFolderListSection {
  public:
    // `recentFolders` and `files` go to the folder dialog.
    void Attach(HWND page, int barId, const std::vector<std::string>& folders,
                std::vector<std::string>& recentFolders, IFileSystem& files);
    std::vector<std::string> Folders() const { return list_.Folders(); }
    CFolderListBox& List() { return list_; }

    // The page hands over its commands and notifications; true when they were the section's.
    bool OnCommand(int id);
    bool OnNotify(NMHDR* header) { return bar_.OnNotify(header); }

  private:
    CFolderListBox list_;
    CButtonBar bar_;
};

}  // namespace tw
