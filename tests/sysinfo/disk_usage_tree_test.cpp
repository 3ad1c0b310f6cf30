#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "sysinfo/disk_usage_tree.h"

namespace tw {
namespace {

// Names of every length up to 300 bytes, one of them filling a storage block to its last byte,
// and more entries than one block of records holds: each reads back as it went in.
TEST(DiskUsageTree, KeepsEveryNameAndLinkAcrossStorageBlocks) {
    DiskUsageTree tree(std::string(16, 'r'));
    std::vector<std::string> names;
    const auto add = [&](std::string name, EntryIndex parent) {
        const EntryIndex index = tree.Add(parent, name, 0);
        ASSERT_EQ(index, names.size() + 1);
        names.push_back(std::move(name));
    };
    for (int i = 0; i < 4095; ++i) {  // 16 + 4095 * 256 + 240 bytes: exactly one block
        add(std::string(255, 'a') + static_cast<char>('A' + i % 26), DiskUsageTree::Root());
    }
    add(std::string(240, 'b'), DiskUsageTree::Root());
    for (int i = 0; i < 70000; ++i) {
        add(std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), 'x'),
            static_cast<EntryIndex>(1 + i % 50));
    }
    ASSERT_EQ(tree.Count(), names.size() + 1);
    EXPECT_EQ(tree.Name(DiskUsageTree::Root()), std::string(16, 'r'));
    for (EntryIndex index = 1; index < tree.Count(); ++index) {
        ASSERT_EQ(tree.Name(index), names[index - 1]) << index;
    }
    EXPECT_EQ(tree.ChildCount(DiskUsageTree::Root()), 4096u);
    EXPECT_EQ(tree.ChildCount(1), 1400u);
    // Children without a place given come first, newest first.
    EXPECT_EQ(tree[DiskUsageTree::Root()].firstChild, 4096u);
    EXPECT_EQ(tree[4096].nextSibling, 4095u);
    EXPECT_EQ(tree.FullPath(4097),
              std::string(16, 'r') + kPathSeparator + names[0] + kPathSeparator + names[4096]);
}

}  // namespace
}  // namespace tw
