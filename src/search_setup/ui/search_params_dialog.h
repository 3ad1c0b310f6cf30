#pragma once
// Where to search and what to look for: the folders ticked in the folder tree and the four kinds
// of search (and the hidden images box).
#include <functional>
#include <string>
#include <vector>

#include "framework/anchor_layout.h"
#include "search_setup/ui/folder_tree.h"
#include "framework/dialog.h"
#include "platform/file_system.h"
#include "search/criteria.h"

namespace tw {

class CSearchParamsDialog : public CDialog {
  public:
    // Opens with the folders of `request` ticked and its kinds of search chosen; the tree shows
    // the folders of `files`.
    CSearchParamsDialog(IFileSystem& files, SearchRequest request);

    // What "Параметры" does: opens the preferences over this dialog. Nothing until it is given.
    void SetPreferencesAction(std::function<void(HWND owner)> openPreferences) {
        openPreferences_ = std::move(openPreferences);
    }

    // After OK: the ticked folders (each ending in a backslash) and the chosen kinds.
    const SearchRequest& Request() const { return request_; }
    const std::vector<std::string>& Folders() const { return request_.folders; }

    CFolderTree& Tree() { return tree_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

  private:
    IFileSystem& files_;
    SearchRequest request_;
    std::function<void(HWND)> openPreferences_;
    CFolderTree tree_;
    AnchorLayout layout_;
};

}  // namespace tw
