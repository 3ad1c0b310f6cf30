#pragma once
// Where to search and what to look for: the folders ticked in the folder tree and the four kinds
// of search (and the hidden images box).
#include <functional>
#include <string>
#include <vector>

#include "framework/anchor_layout.h"
#include "search_setup/ui/folder_tree.h"
#include "framework/dialog.h"

namespace tw {

class CSearchParamsDialog : public CDialog {
  public:
    explicit CSearchParamsDialog(std::vector<std::string> folders);

    void SetFlags(bool duplicates, bool byMask, bool byDate, bool bySize, bool images);
    // What "Параметры" does: opens the preferences over this dialog. Nothing until it is given.
    void SetPreferencesAction(std::function<void(HWND owner)> openPreferences) {
        openPreferences_ = std::move(openPreferences);
    }

    // After OK: the ticked folders (each ending in a backslash) and the chosen kinds.
    const std::vector<std::string>& Folders() const { return folders_; }
    bool FindDuplicates() const { return duplicates_; }
    bool FindByMask() const { return byMask_; }
    bool FindByDate() const { return byDate_; }
    bool FindBySize() const { return bySize_; }
    bool FindImages() const { return images_; }

    CFolderTree& Tree() { return tree_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

  private:
    std::vector<std::string> folders_;
    bool duplicates_ = false;
    bool byMask_ = false;
    bool byDate_ = false;
    bool bySize_ = false;
    bool images_ = false;
    std::function<void(HWND)> openPreferences_;
    CFolderTree tree_;
    AnchorLayout layout_;
};

}  // namespace tw
