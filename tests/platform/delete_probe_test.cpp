/*
 * Checks that IsFreeToDelete answers whether a file could be deleted while leaving its attributes,
 * write time and size as they were. On Windows, a handle held open through the C library makes it
 * answer false until the handle is closed.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/delete_probe.h"
#include "platform/file_system.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

TEST(DeleteProbe, TellsAFileInUseAndChangesNothing) {
    test::TempTree tree;
    tree.Write("kept.tmp", "content");
    // A fixed past write time, so a probe that touched the file would show up in the comparison
    // below.
    tree.SetWriteTime("kept.tmp", 1420070400);  // 2015-01-01
    const std::string path = tree.Path("kept.tmp");
    DirEntry before;
    ASSERT_TRUE(SystemFileSystem().GetInfo(path, before));

    EXPECT_TRUE(IsFreeToDelete(path));
#ifdef _WIN32
    // The C library opens without delete sharing, as most programs do.
    FILE* held = std::fopen(path.c_str(), "rb");
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(IsFreeToDelete(path));
    std::fclose(held);
    EXPECT_TRUE(IsFreeToDelete(path));
#endif
    DirEntry after;
    ASSERT_TRUE(SystemFileSystem().GetInfo(path, after));
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(after.times.lastWrite, before.times.lastWrite);
    EXPECT_EQ(after.size, before.size);
}

}  // namespace
}  // namespace tw
