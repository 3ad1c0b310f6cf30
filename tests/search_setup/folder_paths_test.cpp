/*
 * Fixes the string rules for folder paths. SplitFolderPath cuts at backslashes, keeping case and
 * empty levels; JoinFolderPath and WithTrailingBackslash end with exactly one backslash;
 * FolderRootLength measures the drive or share prefix; FolderLevelPrefixes lists the path of each
 * level below that prefix.
 */
#include "search_setup/folder_paths.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(FolderPathsTest, SplitsIntoLevelsAndJoinsBackWithTrailingBackslashes) {
    struct Case {
        const char* path;
        std::vector<std::string> levels;
    };
    const Case cases[] = {
        {"C:\\Windows\\System\\", {"C:", "Windows", "System"}},
        {"c:\\windows\\system", {"c:", "windows", "system"}},
        {"C:\\", {"C:"}},
        {"C:", {"C:"}},
        {"", {}},
        // A doubled backslash is an empty level, which names no folder.
        {"C:\\A\\\\B\\", {"C:", "A", "", "B"}},
        {"C:\\Папка\\Ёлка\\", {"C:", "Папка", "Ёлка"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SplitFolderPath(c.path), c.levels);
    }
    EXPECT_EQ(JoinFolderPath({"C:", "Windows", "System"}), "C:\\Windows\\System\\");
    EXPECT_EQ(JoinFolderPath({}), "");
    EXPECT_EQ(WithTrailingBackslash("C:\\A"), "C:\\A\\");
    EXPECT_EQ(WithTrailingBackslash("C:\\A\\"), "C:\\A\\");
}

TEST(FolderPathsTest, LevelsToCreateStartBelowTheDriveOrShare) {
    struct Case {
        const char* path;
        size_t rootLength;
        std::vector<std::string> levels;
    };
    const Case cases[] = {
        {"C:\\A\\B\\", 3, {"C:\\A", "C:\\A\\B"}},
        {"C:\\A\\B", 3, {"C:\\A", "C:\\A\\B"}},
        {"C:\\", 3, {}},
        {"\\\\server\\share\\new\\", 15, {"\\\\server\\share\\new"}},
        {"\\\\server\\share", 0, {}},
        {"\\\\\\share\\x\\", 0, {}},
        {"relative\\folder\\", 0, {}},
        {"C:relative\\", 0, {}},
        {"C:\\A\\\\B\\", 3, {"C:\\A", "C:\\A\\\\B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderRootLength(c.path), c.rootLength);
        EXPECT_EQ(FolderLevelPrefixes(c.path), c.levels);
    }
}

}  // namespace
}  // namespace tw
