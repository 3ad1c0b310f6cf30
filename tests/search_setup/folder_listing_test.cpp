/*
 * Checks SubfolderNames and HasSubfolder on a real temporary tree through SystemFileSystem.
 * Listing keeps only folders, drops files, and sorts names without regard to case; a folder
 * holding only a file, or one that does not exist, gives an empty list and false.
 */
#include "search_setup/folder_listing.h"

#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace tw {
namespace {

TEST(FolderListingTest, ListsOnlySubfoldersSortedWithoutRegardToCase) {
    test::TempTree tree;
    for (const char* name : {"beta", "Alpha", "gamma", "Delta", "_first"})
        tree.MakeFolder(name);
    tree.Write("Zeta.txt", "a file is not a folder");
    tree.Write("beta/inner.txt", "x");

    // _first comes before Alpha because the underscore sorts ahead of letters when case is
    // ignored.
    EXPECT_EQ(SubfolderNames(SystemFileSystem(), tree.Root()),
              (std::vector<std::string>{"_first", "Alpha", "beta", "Delta", "gamma"}));
    EXPECT_TRUE(HasSubfolder(SystemFileSystem(), tree.Root()));
    // beta holds a file only.
    EXPECT_FALSE(HasSubfolder(SystemFileSystem(), tree.Path("beta") + kPathSeparator));
    EXPECT_TRUE(SubfolderNames(SystemFileSystem(), tree.Path("beta") + kPathSeparator).empty());
}

TEST(FolderListingTest, MissingFolderHasNoSubfolders) {
    test::TempTree tree;
    const std::string missing = tree.Path("missing") + kPathSeparator;
    EXPECT_TRUE(SubfolderNames(SystemFileSystem(), missing).empty());
    EXPECT_FALSE(HasSubfolder(SystemFileSystem(), missing));
}

}  // namespace
}  // namespace tw
