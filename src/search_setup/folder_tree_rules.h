#pragma once
// The rules of the folder tree, kept apart from the tree-view control: paths of items, loading of
// sub-folders, following a path down the tree, ticking by click and collecting ticked folders.
// The window implements CFolderTreeNodes over its control; tests implement it in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using TreeItem = std::uintptr_t;
inline constexpr TreeItem kNoItem = 0;

class CFolderTreeNodes {
  public:
    virtual ~CFolderTreeNodes() = default;

    // The first child of `parent`; kNoItem as the parent gives the first top item.
    virtual TreeItem FirstChild(TreeItem parent) const = 0;
    virtual TreeItem NextSibling(TreeItem item) const = 0;
    // kNoItem for a top item.
    virtual TreeItem Parent(TreeItem item) const = 0;
    // The folder's own name as the listing gave it ("C:" for a drive), whatever the item shows.
    // Empty for a placeholder.
    virtual std::string Name(TreeItem item) const = 0;
    // The empty child that a folder with unloaded sub-folders carries.
    virtual bool IsPlaceholder(TreeItem item) const = 0;
    virtual bool IsChecked(TreeItem item) const = 0;
    virtual void SetChecked(TreeItem item, bool checked) = 0;
    // Adds a folder as the last child of `parent` (kNoItem: a top item); kNoItem when the folder
    // cannot be shown.
    virtual TreeItem AddFolder(TreeItem parent, const std::string& name, bool checked) = 0;
    virtual void AddPlaceholder(TreeItem parent) = 0;
    virtual void Remove(TreeItem item) = 0;
};

// Where the sub-folders of a folder path (ending in a backslash) come from.
struct FolderSource {
    std::function<std::vector<std::string>(const std::string& folder)> subfolders;  // sorted
    std::function<bool(const std::string& folder)> hasSubfolder;
};

// The path of an item: the names from the top item down to it, each followed by a backslash.
std::string PathOfItem(const CFolderTreeNodes& tree, TreeItem item);

// The child of `parent` (kNoItem: the top items) whose name equals `name` without regard to case.
TreeItem FindChildNamed(const CFolderTreeNodes& tree, TreeItem parent, std::string_view name);

// Loads the sub-folders of `item` once. A placeholder child is replaced by the folders; an item
// without children gets them with its own tick; an item with real children keeps them. Every
// added folder that has sub-folders gets a placeholder. True when folders were added.
bool LoadChildren(CFolderTreeNodes& tree, TreeItem item, const FolderSource& source);

// Walks down the tree along the levels of `path`, starting among the children of `from`
// (kNoItem: the top items), calling `open` on every level found except the last (opening loads
// its children). `deepest` is the last level found; `whole` tells whether every level was.
struct PathMatch {
    TreeItem deepest = kNoItem;
    bool whole = false;
};
PathMatch FollowPath(const CFolderTreeNodes& tree, std::string_view path,
                     const std::function<void(TreeItem)>& open, TreeItem from = kNoItem);

// After a click has changed the tick of `item`: its ancestors lose their ticks and its direct
// children take its new tick. So no ticked folder has a ticked ancestor.
void ApplyClickTick(CFolderTreeNodes& tree, TreeItem item);

// Appends the paths of the topmost ticked items, in tree order; ticked items are not descended.
void CollectCheckedPaths(const CFolderTreeNodes& tree, std::vector<std::string>& paths);

}  // namespace tw
