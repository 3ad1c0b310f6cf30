/*
 * Applies the folder-tree rules through the abstract node interface, so they run the same against
 * the tree-view control or an in-memory tree. Paths are built by walking up the parents, and the
 * placeholder child marks a folder whose sub-folders have not been read yet.
 */
#include "search_setup/folder_tree_rules.h"

#include <algorithm>

#include "base/text_case.h"
#include "search_setup/folder_paths.h"

namespace tw {

std::string PathOfItem(const CFolderTreeNodes& tree, TreeItem item) {
    std::vector<std::string> names;
    // A top item has kNoItem as its parent, which ends the walk. The names come out bottom-up and
    // are reversed: "C:" with the child "Windows" gives "C:\Windows\".
    for (TreeItem level = item; level != kNoItem; level = tree.Parent(level))
        names.push_back(tree.Name(level));
    std::reverse(names.begin(), names.end());
    return JoinFolderPath(names);
}

TreeItem FindChildNamed(const CFolderTreeNodes& tree, TreeItem parent, std::string_view name) {
    // Placeholders are skipped. Their name is empty, so an empty level from a doubled backslash
    // matches nothing.
    for (TreeItem child = tree.FirstChild(parent); child != kNoItem;
         child = tree.NextSibling(child))
        if (!tree.IsPlaceholder(child) && EqualsNoCase(tree.Name(child), name))
            return child;
    return kNoItem;
}

bool LoadChildren(CFolderTreeNodes& tree, TreeItem item, const FolderSource& source) {
    const TreeItem first = tree.FirstChild(item);
    // A real first child means the sub-folders were loaded already.
    if (first != kNoItem && !tree.IsPlaceholder(first))
        return false;
    // The item's tick is passed down only when it had no children; below a placeholder the new
    // folders start unticked.
    const bool checked = first == kNoItem && tree.IsChecked(item);
    if (first != kNoItem)
        tree.Remove(first);
    const std::string path = PathOfItem(tree, item);
    bool added = false;
    for (const std::string& name : source.subfolders(path)) {
        const TreeItem child = tree.AddFolder(item, name, checked);
        if (child == kNoItem)
            continue;
        added = true;
        // path already ends in a backslash, so this is the child's own path.
        if (source.hasSubfolder(path + name + '\\'))
            tree.AddPlaceholder(child);
    }
    return added;
}

PathMatch FollowPath(const CFolderTreeNodes& tree, std::string_view path,
                     const std::function<void(TreeItem)>& open, TreeItem from) {
    PathMatch match;
    const std::vector<std::string> levels = SplitFolderPath(path);
    if (levels.empty())
        return match;
    TreeItem parent = from;
    for (size_t i = 0; i < levels.size(); ++i) {
        const TreeItem found = FindChildNamed(tree, parent, levels[i]);
        if (found == kNoItem)
            return match;
        match.deepest = found;
        // Every level but the last is opened, so its children are loaded before the next lookup.
        if (i + 1 < levels.size())
            open(found);
        parent = found;
    }
    match.whole = true;
    return match;
}

void ApplyClickTick(CFolderTreeNodes& tree, TreeItem item) {
    for (TreeItem ancestor = tree.Parent(item); ancestor != kNoItem;
         ancestor = tree.Parent(ancestor))
        tree.SetChecked(ancestor, false);
    const bool checked = tree.IsChecked(item);
    for (TreeItem child = tree.FirstChild(item); child != kNoItem; child = tree.NextSibling(child))
        tree.SetChecked(child, checked);
}

namespace {

void CollectBelow(const CFolderTreeNodes& tree, TreeItem parent, std::vector<std::string>& paths) {
    for (TreeItem item = tree.FirstChild(parent); item != kNoItem; item = tree.NextSibling(item)) {
        if (tree.IsPlaceholder(item))
            continue;
        // A ticked item is taken whole and not descended; below an unticked one the search goes
        // on, as deep as the tree.
        if (tree.IsChecked(item))
            paths.push_back(PathOfItem(tree, item));
        else
            CollectBelow(tree, item, paths);
    }
}

}  // namespace

void CollectCheckedPaths(const CFolderTreeNodes& tree, std::vector<std::string>& paths) {
    CollectBelow(tree, kNoItem, paths);
}

}  // namespace tw
