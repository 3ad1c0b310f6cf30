#pragma once
// The folder tree: the drives (or one root folder) with their sub-folders loaded when a folder is
// first opened, the system's folder icons and, optionally, check boxes. The owning dialog forwards
// the tree's notifications to OnNotify.
#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <string>
#include <vector>

#include "search_setup/folder_tree_rules.h"

namespace tw {
class IFileSystem;
}

namespace tw {

class CFolderTree final : public CFolderTreeNodes {
  public:
    CFolderTree() = default;
    ~CFolderTree() override;
    CFolderTree(const CFolderTree&) = delete;
    CFolderTree& operator=(const CFolderTree&) = delete;

    // Takes over a tree-view control; check boxes are switched on before any item exists.
    // Sub-folders are listed through `files`.
    void Attach(HWND tree, bool checkBoxes, IFileSystem& files);
    HWND Handle() const { return tree_; }

    // Builds the top level: every drive, or `root` alone with its sub-folders loaded.
    void Fill(const std::string& root = {});
    // The item's folder, ending in a backslash.
    std::string PathOf(HTREEITEM item) const;
    // Opens the tree down to `path`, selects the deepest level found and ticks the folder when
    // the whole path was found; true then.
    bool SelectPath(const std::string& path);
    // SelectPath for every folder of the list; a folder that is not found leaves the others be.
    void CheckPaths(const std::vector<std::string>& folders);
    // Appends the topmost ticked folders.
    void CollectChecked(std::vector<std::string>& folders) const;

    // Loading on expand and the tick rules on a click or the space key. True when handled.
    bool OnNotify(const NMHDR* header, LRESULT& result);

    // CFolderTreeNodes over the control.
    TreeItem FirstChild(TreeItem parent) const override;
    TreeItem NextSibling(TreeItem item) const override;
    TreeItem Parent(TreeItem item) const override;
    std::string Name(TreeItem item) const override;
    bool IsPlaceholder(TreeItem item) const override;
    bool IsChecked(TreeItem item) const override;
    void SetChecked(TreeItem item, bool checked) override;
    TreeItem AddFolder(TreeItem parent, const std::string& name, bool checked) override;
    void AddPlaceholder(TreeItem parent) override;
    void Remove(TreeItem item) override;

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void Detach();
    void Open(TreeItem item);
    void Load(TreeItem item);

    HWND tree_ = nullptr;
    IFileSystem* files_ = nullptr;
    bool checkBoxes_ = false;
    std::string root_;
    // The real folder names of the items, which their item data index (0: a placeholder). Paths
    // are built from these, never from what an item shows.
    std::deque<std::string> names_;
};

}  // namespace tw
