#pragma once
// Choosing a folder: one folder from the tree or the recently chosen ones (creating it when it is
// missing), or, with check boxes, any number of folders.
#include <string>
#include <vector>

#include "framework/anchor_layout.h"
#include "search_setup/ui/folder_tree.h"
#include "framework/dialog.h"
#include "platform/file_system.h"

namespace tw {

class CFolderDlg : public CDialog {
  public:
    // `recentFolders` is the list of recently chosen folders (newest first); OK in single mode
    // adds the chosen one. The tree shows the folders of `files`.
    CFolderDlg(IFileSystem& files, std::vector<std::string>& recentFolders);

    // Single mode: the folder to start from.
    void SetPath(std::string path) { path_ = std::move(path); }
    // Check-box mode: the folders to tick; OK gives back the ticked ones, then those of the
    // given folders that the tree cannot show.
    void SetFolderList(std::vector<std::string> folders);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& FolderList() const { return folders_; }
    bool CheckBoxMode() const { return checkBoxMode_; }
    CFolderTree& Tree() { return tree_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

  private:
    // False when the folder is missing and could not be created: the dialog then stays open.
    bool EnsureExists(std::string& path);

    IFileSystem& files_;
    std::vector<std::string>& recent_;
    std::string path_;
    std::vector<std::string> folders_;
    std::vector<std::string> unshown_;
    bool checkBoxMode_ = false;
    CFolderTree tree_;
    AnchorLayout layout_;
    SIZE minimum_{};
};

}  // namespace tw
