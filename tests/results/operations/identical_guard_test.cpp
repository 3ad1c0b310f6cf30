/*
 * Tests the checks that run before duplicate copies are deleted. TakesEveryCopy tells whether some
 * set, a run of rows with equal key and size, has every copy checked. CheckStaleRows reads each
 * row again from the file system. It returns the indices of the rows it takes, and the row numbers
 * of the checked rows it refuses because size, content or listed date no longer match a copy that
 * stays. SameTree compares two folder trees in full and rejects one folder reached under two
 * names.
 */
#include "results/operations/identical_guard.h"

#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace tw {
namespace {

using test::TempTree;

TEST(IdenticalGuardTest, FindsASetWhoseEveryCopyIsChecked) {
    struct Case {
        const char* name;
        std::vector<ListedCopy> rows;
        bool takesEvery;
    };
    // Sets are runs of equal key and size; the same key with another size is another set.
    const std::vector<Case> cases = {
        {"one copy kept in each set",
         {{0, "a", 1, 10, 0, true},
          {1, "b", 1, 10, 0, false},
          {2, "c", 2, 10, 0, false},
          {3, "d", 2, 10, 0, true}},
         false},
        {"second set fully checked",
         {{0, "a", 1, 10, 0, true},
          {1, "b", 1, 10, 0, false},
          {2, "c", 2, 10, 0, true},
          {3, "d", 2, 10, 0, true}},
         true},
        {"equal key, other size is another set",
         {{0, "a", 1, 10, 0, true},
          {1, "b", 1, 10, 0, false},
          {2, "c", 1, 20, 0, true},
          {3, "d", 1, 20, 0, false}},
         false},
        {"nothing checked", {{0, "a", 1, 10, 0, false}, {1, "b", 1, 10, 0, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are given in list order, so sets are the consecutive runs; the first case keeps one
        // unchecked copy in each set.
        EXPECT_EQ(TakesEveryCopy(c.rows), c.takesEvery);
    }
}

class StaleRowsTest : public testing::Test {
  protected:
    void SetUp() override {
        // All three files get the same 16-byte content, which matches the size 16 that Listed
        // records.
        for (const char* name : {"keep.txt", "copy1.txt", "copy2.txt"})
            tree_.Write(name, "the same content");
    }

    // The rows as the list saw them when the set was found.
    std::vector<ListedCopy> Listed(bool checkKeeper) {
        std::vector<ListedCopy> rows;
        // Rows get the numbers 10, 11 and 12 for keep, copy1 and copy2, all in set 7 with size 16
        // and listed date 1. Every row is checked except the keeper, unless checkKeeper is set.
        std::size_t row = 10;
        for (const char* name : {"keep.txt", "copy1.txt", "copy2.txt"}) {
            ListedCopy copy;
            copy.row = row++;
            copy.path = tree_.Path(name);
            copy.groupKey = 7;
            copy.size = 16;
            copy.changed = 1;
            copy.checked = true;
            rows.push_back(copy);
        }
        rows[0].checked = checkKeeper;
        return rows;
    }

    StaleCheck Check(const std::vector<ListedCopy>& rows) {
        // The converter turns every file time into date 1. A row listed with date 1 therefore
        // matches the file on disk, and one listed with date 2 does not.
        return CheckStaleRows(rows, SystemFileSystem(), [](FileTime) { return PackedDate{1}; });
    }

    TempTree tree_;
};

TEST_F(StaleRowsTest, TakesCopiesThatStillEqualTheKeptOne) {
    const StaleCheck check = Check(Listed(false));
    // taken holds indices into the rows vector (1, 2), while refused holds the rows' own row
    // numbers (11, 12).
    EXPECT_EQ(check.taken, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(check.refused.empty());
}

TEST_F(StaleRowsTest, RefusesCopiesThatChangedSinceTheyWereListed) {
    struct Case {
        const char* name;
        std::function<void(TempTree&)> change;
        std::vector<std::size_t> refusedRows;
    };
    const std::vector<Case> cases = {
        {"content changed, same size",
         [](TempTree& t) { t.Write("copy1.txt", "THE SAME CONTENT"); },
         {11}},
        {"size changed", [](TempTree& t) { t.Write("copy2.txt", "longer than it was"); }, {12}},
        // The kept copy changed: no copy that stays equals them any more.
        {"kept copy changed",
         [](TempTree& t) { t.Write("keep.txt", "something else!!"); },
         {11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites all three files so each case starts from equal content, since the previous case
        // left one file changed.
        SetUp();
        c.change(tree_);
        EXPECT_EQ(Check(Listed(false)).refused, c.refusedRows);
    }
}

TEST_F(StaleRowsTest, RefusesACopyWhoseDateIsNoLongerTheListedOne) {
    std::vector<ListedCopy> rows = Listed(false);
    rows[2].changed = 2;  // listed on another day
    rows[1].changed = 0;  // listed without a date: size and content decide
    const StaleCheck check = Check(rows);
    // copy1 has no listed date and is taken because its size and content still match. copy2 is
    // refused because date 2 no longer equals the date of 1 read from disk.
    EXPECT_EQ(check.taken, (std::vector<std::size_t>{1}));
    EXPECT_EQ(check.refused, (std::vector<std::size_t>{12}));
}

TEST_F(StaleRowsTest, AWholeSetComparesItsMembersWithEachOther) {
    // The new text is also 16 bytes, so only a content comparison can tell it apart.
    tree_.Write("copy2.txt", "different conten");
    const StaleCheck check = Check(Listed(true));
    // With all three checked and none left unchecked, the members are compared with each other:
    // keep and copy1 still agree and are taken as indices 0 and 1, while copy2 is refused as row
    // 12.
    EXPECT_EQ(check.taken, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(check.refused, (std::vector<std::size_t>{12}));
}

// Two identical folders, as the identical-folders search lists them.
void MakeIdenticalFolders(const TempTree& tree) {
    for (const char* folder : {"keep", "copy"}) {
        const std::string root = std::string(folder) + "/";
        tree.Write(root + "a.txt", "alpha");
        tree.Write(root + "sub/b.txt", "bravo bravo");
        tree.Write(root + ".hidden", "");
        tree.MakeFolder(root + "sub/empty");
    }
}

// The copy goes, the kept folder stays.
StaleCheck DeleteCopy(const TempTree& tree) {
    std::vector<ListedCopy> rows(2);
    // Rows 20 and 21 are the two folders in set 3. The keeper is unchecked and the copy checked.
    // Both are listed without a date, and the converter returns 0.
    rows[0] = {20, tree.Path("keep"), 3, 16, 0, false, true};
    rows[1] = {21, tree.Path("copy"), 3, 16, 0, true, true};
    return CheckStaleRows(rows, SystemFileSystem(), [](FileTime) { return PackedDate{0}; });
}

TEST(IdenticalFolders, AFolderIsTakenOnlyWhileItsWholeTreeEqualsTheKeptOne) {
    struct Case {
        const char* name;
        std::function<void(const TempTree&)> change;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const TempTree&) {}, true},
        {"file added", [](const TempTree& t) { t.Write("copy/sub/new.txt", ""); }, false},
        {"file changed, same size",
         [](const TempTree& t) { t.Write("copy/sub/b.txt", "BRAVO bravo"); }, false},
        {"file grew", [](const TempTree& t) { t.Write("copy/a.txt", "alpha!"); }, false},
        {"empty folder added", [](const TempTree& t) { t.MakeFolder("copy/sub/empty/more"); },
         false},
        {"name starting with a dot changed",
         [](const TempTree& t) { t.Write("copy/.hidden", "x"); }, false},
        {"kept folder changed", [](const TempTree& t) { t.Write("keep/z.txt", "z"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh pair of folders, so one case's change cannot affect the next.
        TempTree tree;
        MakeIdenticalFolders(tree);
        c.change(tree);
        const StaleCheck check = DeleteCopy(tree);
        // Any difference anywhere in either tree must refuse row 21, including an extra empty
        // folder, a name starting with a dot, or a change only in the kept folder.
        EXPECT_EQ(check.taken, c.taken ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
        EXPECT_EQ(check.refused,
                  c.taken ? std::vector<std::size_t>{} : std::vector<std::size_t>{21});
    }
}

TEST(IdenticalFolders, OneFolderUnderTwoNamesIsNoCopyOfItself) {
    TempTree tree;
    MakeIdenticalFolders(tree);
    EXPECT_TRUE(SameTree(SystemFileSystem(), tree.Path("keep"), tree.Path("copy")));
    // keep/sub/.. names the keep folder itself by another path. SameTree must return false here
    // instead of reporting a folder equal to itself.
    const std::string twice = tree.Path("keep/sub/..");
    EXPECT_FALSE(SameTree(SystemFileSystem(), tree.Path("keep"), twice));
    // A folder that does not exist also compares as different.
    EXPECT_FALSE(SameTree(SystemFileSystem(), tree.Path("keep"), tree.Path("missing")));
}

}  // namespace
}  // namespace tw
