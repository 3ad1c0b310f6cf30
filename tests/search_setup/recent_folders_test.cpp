/*
 * Tests RememberFolder and FindEntryStartingWith on a plain vector of folder paths. A new folder
 * goes to the front and the list is cut to kMaxRecentFolders. A path that equals an entry or
 * begins one, compared without case (Cyrillic included), is refused and leaves the list untouched,
 * and so is an empty path.
 */
#include "search_setup/recent_folders.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

std::string Folder(int i) {
    return "C:\\Folder" + std::to_string(i) + "\\";
}

TEST(RecentFoldersTest, KeepsTheTwentyNewestNewestFirst) {
    std::vector<std::string> recent;
    // The 21st addition pushes out Folder(1), leaving Folder(21) down to Folder(2), which shows
    // the limit is twenty.
    for (int i = 1; i <= 21; ++i)
        EXPECT_TRUE(RememberFolder(recent, Folder(i)));
    ASSERT_EQ(recent.size(), kMaxRecentFolders);
    EXPECT_EQ(recent.front(), Folder(21));
    EXPECT_EQ(recent.back(), Folder(2));
    for (size_t i = 0; i < recent.size(); ++i)
        EXPECT_EQ(recent[i], Folder(21 - static_cast<int>(i)));
}

TEST(RecentFoldersTest, PathThatAnEntryBeginsWithIsNotAddedAgain) {
    struct Case {
        const char* path;
        bool added;
    };
    const Case cases[] = {
        {"C:\\Photos\\2020\\", false},  // already there
        {"c:\\photos\\2020\\", false},  // the same without regard to case
        {"C:\\Photos\\", false},        // an entry begins with it
        {"C:\\Фото\\", false},
        {"C:\\ФОТО\\", false},  // Cyrillic letters compare without case too
        {"C:\\Photos\\2020\\May\\", true},
        {"D:\\Photos\\", true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> recent = {"C:\\Photos\\2020\\", "C:\\Фото\\Лето\\"};
        const auto before = recent;
        EXPECT_EQ(RememberFolder(recent, c.path), c.added);
        if (c.added) {
            ASSERT_EQ(recent.size(), 3u);
            EXPECT_EQ(recent.front(), c.path);
        } else {
            EXPECT_EQ(recent, before);
        }
    }
}

TEST(RecentFoldersTest, FindsTheFirstEntryStartingWithAPrefix) {
    const std::vector<std::string> entries = {"D:\\Work\\", "C:\\Data\\Old\\", "C:\\Data\\"};
    EXPECT_EQ(FindEntryStartingWith(entries, "c:\\data"), 1);
    EXPECT_EQ(FindEntryStartingWith(entries, "d:\\"), 0);
    EXPECT_EQ(FindEntryStartingWith(entries, "E:\\"), -1);
}

}  // namespace
}  // namespace tw
