/*
 * Joins an excluded-folder list with its new, change and delete button bar on a page. Attach must
 * run before OnCommand: it fills the list and gives the bar the three command ids that OnCommand
 * turns into list actions.
 */
#include "preferences/ui/folder_list_section.h"

#include "resource.h"

namespace tw {

void CFolderListSection::Attach(HWND page, int barId, const std::vector<std::string>& folders,
                                std::vector<std::string>& recentFolders, IFileSystem& files) {
    // The list's control id is fixed, so a page holds at most one such section.
    list_.Attach(GetDlgItem(page, IDC_PREFS_EXCLUDE_LIST), recentFolders, files);
    list_.SetFolders(folders);
    bar_.Attach(GetDlgItem(page, barId), ID_FOLDER_LIST_ADD, ID_FOLDER_LIST_CHANGE,
                ID_FOLDER_LIST_DELETE);
}

bool CFolderListSection::OnCommand(int id) {
    switch (id) {
        case ID_FOLDER_LIST_ADD:
            list_.AddFolder();
            return true;
        case ID_FOLDER_LIST_CHANGE:
            list_.ChangeSelected();
            return true;
        case ID_FOLDER_LIST_DELETE:
            list_.DeleteSelected();
            return true;
        default:
            // Other ids are left for the page to handle.
            return false;
    }
}

}  // namespace tw
