/*
 * Exercises the folder-tree rules (ticking on click, collecting ticked paths, loading children,
 * item paths and following a path) against CMemoryTree, an in-memory implementation of
 * CFolderTreeNodes, so no tree-view control is needed. CMemoryTree keeps nodes in a map keyed by
 * item number, with each node's children in insertion order and the top level in a separate list;
 * Make builds a path one level at a time. Listing supplies the folder source and records every
 * path whose children are requested, so a test can see that a folder is listed only once.
 */
#include "search_setup/folder_tree_rules.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace tw {
namespace {

// A tree held in memory, as the tree-view control holds it.
class CMemoryTree final : public CFolderTreeNodes {
  public:
    // placeholder marks a dummy child that stands in for sub-folders not yet loaded; parent is
    // kNoItem for a top-level item.
    struct Node {
        std::string name;
        bool placeholder = false;
        bool checked = false;
        TreeItem parent = kNoItem;
        std::vector<TreeItem> children;
    };

    TreeItem FirstChild(TreeItem parent) const override {
        const auto& list = Children(parent);
        return list.empty() ? kNoItem : list.front();
    }
    // Scans the parent's child list and returns the next entry, or kNoItem when the item is last.
    TreeItem NextSibling(TreeItem item) const override {
        const auto& list = Children(nodes_.at(item).parent);
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i] == item)
                return list[i + 1];
        return kNoItem;
    }
    TreeItem Parent(TreeItem item) const override { return nodes_.at(item).parent; }
    std::string Name(TreeItem item) const override { return nodes_.at(item).name; }
    bool IsPlaceholder(TreeItem item) const override { return nodes_.at(item).placeholder; }
    bool IsChecked(TreeItem item) const override { return nodes_.at(item).checked; }
    void SetChecked(TreeItem item, bool checked) override { nodes_.at(item).checked = checked; }
    // A name in hidden is refused with kNoItem, just as a folder that cannot be shown would be.
    TreeItem AddFolder(TreeItem parent, const std::string& name, bool checked) override {
        if (hidden.count(name))
            return kNoItem;
        return Add(parent, Node{name, false, checked, parent, {}});
    }
    void AddPlaceholder(TreeItem parent) override {
        Add(parent, Node{"", true, false, parent, {}});
    }
    // Unlinks the item from its parent's list and then drops its own node.
    void Remove(TreeItem item) override {
        auto& list = Children(nodes_.at(item).parent);
        list.erase(std::find(list.begin(), list.end(), item));
        nodes_.erase(item);
    }

    // Names whose folders cannot be shown (no icon).
    std::set<std::string> hidden;

    // The item at "C:\A\B" style path, built on demand with real children.
    TreeItem Make(const std::string& path) {
        // Splits the path at backslashes, for example C:\A\B into C:, A and B, reusing a child
        // whose name matches exactly and adding an unticked folder otherwise.
        TreeItem parent = kNoItem;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('\\', start);
            if (end == std::string::npos)
                end = path.size();
            const std::string name = path.substr(start, end - start);
            TreeItem found = kNoItem;
            for (TreeItem child : Children(parent))
                if (nodes_.at(child).name == name)
                    found = child;
            parent = found ? found : AddFolder(parent, name, false);
            start = end + 1;
        }
        return parent;
    }
    size_t ChildCount(TreeItem item) const { return Children(item).size(); }

  private:
    // kNoItem selects the top-level list; the const overload reads and the other lets Add and
    // Remove change the list.
    const std::vector<TreeItem>& Children(TreeItem parent) const {
        return parent == kNoItem ? top_ : nodes_.at(parent).children;
    }
    std::vector<TreeItem>& Children(TreeItem parent) {
        return parent == kNoItem ? top_ : nodes_.at(parent).children;
    }
    TreeItem Add(TreeItem parent, Node node) {
        // Item numbers count up from 1 and are never reused.
        const TreeItem item = next_++;
        nodes_[item] = std::move(node);
        Children(parent).push_back(item);
        return item;
    }

    std::map<TreeItem, Node> nodes_;
    std::vector<TreeItem> top_;
    TreeItem next_ = 1;
};

// Ticks as a click on the item's check box would, then applies the rule.
void Click(CMemoryTree& tree, TreeItem item) {
    // The tick is flipped first, as the control does before it notifies, so ApplyClickTick sees
    // the new state.
    tree.SetChecked(item, !tree.IsChecked(item));
    ApplyClickTick(tree, item);
}

std::vector<std::string> Collected(const CMemoryTree& tree) {
    std::vector<std::string> paths;
    CollectCheckedPaths(tree, paths);
    return paths;
}

TEST(FolderTreeRulesTest, TickingAFolderThenItsSubfolderLeavesOnlyTheSubfolder) {
    CMemoryTree tree;
    const TreeItem data = tree.Make("C:\\Data");
    const TreeItem photos = tree.Make("C:\\Data\\Photos");
    const TreeItem music = tree.Make("C:\\Data\\Music");
    const TreeItem may = tree.Make("C:\\Data\\Photos\\May");
    tree.Make("D:\\Other");

    Click(tree, data);
    // The children follow the folder's tick, but only the folder itself is collected.
    EXPECT_TRUE(tree.IsChecked(photos) && tree.IsChecked(music));
    // Only the direct children take the folder's tick, so May, a grandchild, stays unticked.
    EXPECT_FALSE(tree.IsChecked(may));
    EXPECT_EQ(Collected(tree), std::vector<std::string>{"C:\\Data\\"});

    // Photos was ticked by its parent: the click unticks it and its children, and the parent
    // loses its tick, which leaves Music.
    Click(tree, photos);
    EXPECT_FALSE(tree.IsChecked(data));
    EXPECT_EQ(Collected(tree), std::vector<std::string>{"C:\\Data\\Music\\"});

    // Ticking May unticks its ancestors; Music stays.
    Click(tree, may);
    // May is listed before Music because Photos was added to Data before Music.
    EXPECT_EQ(Collected(tree),
              (std::vector<std::string>{"C:\\Data\\Photos\\May\\", "C:\\Data\\Music\\"}));
}

TEST(FolderTreeRulesTest, CollectsTopmostTickedItemsInTreeOrder) {
    CMemoryTree tree;
    tree.SetChecked(tree.Make("C:\\A\\Inner"), true);
    tree.SetChecked(tree.Make("C:\\A\\Inner\\Deeper"), true);  // under a ticked item: not listed
    tree.SetChecked(tree.Make("C:\\B"), true);
    tree.SetChecked(tree.Make("D:"), true);
    // E: holds only a placeholder and has no tick, so nothing is collected from it.
    tree.AddPlaceholder(tree.Make("E:"));
    EXPECT_EQ(Collected(tree), (std::vector<std::string>{"C:\\A\\Inner\\", "C:\\B\\", "D:\\"}));
}

// Sub-folders of paths in a fixed listing.
struct Listing {
    // Keys are folder paths ending in a backslash; asked logs the calls to the listing function
    // only, not to the has-sub-folder check.
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> asked;
    FolderSource Source() {
        return {[this](const std::string& path) {
                    asked.push_back(path);
                    auto found = folders.find(path);
                    return found == folders.end() ? std::vector<std::string>{} : found->second;
                },
                [this](const std::string& path) {
                    auto found = folders.find(path);
                    return found != folders.end() && !found->second.empty();
                }};
    }
};

TEST(FolderTreeRulesTest, LoadsChildrenOnceInPlaceOfThePlaceholder) {
    Listing listing;
    listing.folders["C:\\"] = {"Alpha", "beta", "Hidden"};
    listing.folders["C:\\beta\\"] = {"inner"};
    CMemoryTree tree;
    tree.hidden = {"Hidden"};
    const TreeItem drive = tree.Make("C:");
    tree.AddPlaceholder(drive);
    // The drive is ticked but still holds its placeholder, so its folders will load without a
    // tick.
    tree.SetChecked(drive, true);

    EXPECT_TRUE(LoadChildren(tree, drive, listing.Source()));
    ASSERT_EQ(tree.ChildCount(drive), 2u);  // the placeholder is gone, Hidden cannot be shown
    const TreeItem alpha = tree.FirstChild(drive);
    const TreeItem beta = tree.NextSibling(alpha);
    EXPECT_EQ(tree.Name(alpha), "Alpha");
    EXPECT_EQ(tree.Name(beta), "beta");
    // After a placeholder the folders come without a tick.
    EXPECT_FALSE(tree.IsChecked(alpha));
    // Only a folder with sub-folders gets a placeholder (and so an expand button).
    EXPECT_EQ(tree.FirstChild(alpha), kNoItem);
    ASSERT_NE(tree.FirstChild(beta), kNoItem);
    EXPECT_TRUE(tree.IsPlaceholder(tree.FirstChild(beta)));

    // Loaded children stay; the folder is not listed again.
    EXPECT_FALSE(LoadChildren(tree, drive, listing.Source()));
    EXPECT_EQ(listing.asked, std::vector<std::string>{"C:\\"});
}

TEST(FolderTreeRulesTest, ItemWithoutChildrenGivesItsTickToTheLoadedFolders) {
    Listing listing;
    // Root has no placeholder child, so the folders loaded under it take its tick.
    listing.folders["C:\\Root\\"] = {"one", "two"};
    CMemoryTree tree;
    const TreeItem root = tree.Make("C:\\Root");
    tree.SetChecked(root, true);
    EXPECT_TRUE(LoadChildren(tree, root, listing.Source()));
    const TreeItem one = tree.FirstChild(root);
    EXPECT_TRUE(tree.IsChecked(one));
    EXPECT_TRUE(tree.IsChecked(tree.NextSibling(one)));
    // PathOfItem joins the names from the top down and ends with a backslash.
    EXPECT_EQ(PathOfItem(tree, one), "C:\\Root\\one\\");
}

TEST(FolderTreeRulesTest, FollowsAPathWithoutRegardToCaseOpeningEveryLevelButTheLast) {
    struct Case {
        const char* path;
        const char* deepest;  // "" for none
        bool whole;
        std::vector<std::string> opened;
    };
    // Names match without regard to case (Cyrillic included) and the result uses the tree's own
    // spelling. The callback fires for every matched level but the last; a missing level stops at
    // its parent with whole false, and an unknown drive or an empty path matches nothing.
    const Case cases[] = {
        {"c:\\data\\photos\\", "C:\\Data\\Photos\\", true, {"C:\\", "C:\\Data\\"}},
        {"C:\\Data\\Photos", "C:\\Data\\Photos\\", true, {"C:\\", "C:\\Data\\"}},
        {"C:\\Data\\Missing\\Photos\\", "C:\\Data\\", false, {"C:\\", "C:\\Data\\"}},
        {"Q:\\Data\\", "", false, {}},
        {"", "", false, {}},
        {"C:\\Папка\\", "C:\\ПАПКА\\", true, {"C:\\"}},
    };
    CMemoryTree tree;
    // One tree serves every case, because the callback only records paths and leaves the tree
    // unchanged.
    tree.Make("C:\\Data\\Photos");
    tree.Make("C:\\ПАПКА");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> opened;
        const PathMatch match = FollowPath(
            tree, c.path, [&](TreeItem item) { opened.push_back(PathOfItem(tree, item)); });
        EXPECT_EQ(match.whole, c.whole);
        EXPECT_EQ(match.deepest == kNoItem ? "" : PathOfItem(tree, match.deepest), c.deepest);
        EXPECT_EQ(opened, c.opened);
    }
}

}  // namespace
}  // namespace tw
