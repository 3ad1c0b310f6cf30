/*
 * Tests CreateMissingFolders against FakeDisk, an in-memory set of existing folders plus a set of
 * paths that refuse to be made. The creator it hands out answers existence from folders; on a
 * request to make a folder it fails for a refused path, and otherwise records the path as existing
 * and made. The tests check which levels get made and in what order, and what is returned:
 * std::nullopt when everything exists in the end, otherwise the failing level, or the whole path
 * when it has no drive.
 */
#include "search_setup/folder_creation.h"

#include <set>

#include <gtest/gtest.h>

namespace tw {
namespace {

// Folders that exist, and the ones the system refuses to make.
struct FakeDisk {
    std::set<std::string> folders;
    std::set<std::string> refused;
    std::vector<std::string> created;

    // Both lambdas capture this, so the disk has to outlive the FolderCreator it returns.
    FolderCreator Creator() {
        return {[this](const std::string& path) { return folders.count(path) > 0; },
                [this](const std::string& path) {
                    if (refused.count(path))
                        return false;
                    folders.insert(path);
                    created.push_back(path);
                    return true;
                }};
    }
};

TEST(FolderCreationTest, CreatesOnlyTheMissingLevelsFromTheTopDown) {
    struct Case {
        const char* path;
        std::vector<std::string> created;
    };
    const Case cases[] = {
        {"C:\\Data\\New\\", {"C:\\Data\\New"}},
        {"C:\\Data\\New", {"C:\\Data\\New"}},
        {"C:\\Data\\One\\Two\\", {"C:\\Data\\One", "C:\\Data\\One\\Two"}},
        {"C:\\Fresh\\Deep\\", {"C:\\Fresh", "C:\\Fresh\\Deep"}},
        {"C:\\Data\\", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FakeDisk disk;
        disk.folders = {"C:\\Data"};
        EXPECT_EQ(CreateMissingFolders(c.path, disk.Creator()), std::nullopt);
        EXPECT_EQ(disk.created, c.created);
    }
}

TEST(FolderCreationTest, StopsAtTheFirstLevelThatCannotBeMadeAndKeepsWhatWasMade) {
    FakeDisk disk;
    disk.refused = {"C:\\A\\B"};
    // C:\A is made and C:\A\B is refused; the refused level is returned and C:\A\B\C is never
    // attempted.
    EXPECT_EQ(CreateMissingFolders("C:\\A\\B\\C\\", disk.Creator()), "C:\\A\\B");
    EXPECT_EQ(disk.created, std::vector<std::string>{"C:\\A"});
}

TEST(FolderCreationTest, PathWithoutDriveIsRefusedWithoutCreatingAnything) {
    for (const char* path : {"relative\\new\\", "C:relative\\", ""}) {
        SCOPED_TRACE(path);
        FakeDisk disk;
        EXPECT_EQ(CreateMissingFolders(path, disk.Creator()), path);
        EXPECT_TRUE(disk.created.empty());
    }
}

}  // namespace
}  // namespace tw
