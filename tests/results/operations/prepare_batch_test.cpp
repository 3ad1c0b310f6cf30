/*
 * Tests PrepareBatch, which turns checked rows into operation sources. Files are placed first and
 * folders after them, each in list order, and sourceRows gives the row numbers in that same order.
 * Rows that cannot be taken go to refusedRows, while entries that have vanished are dropped
 * without being refused. An optional path limit refuses longer paths, measured in UTF-16 units.
 */
#include "results/operations/prepare_batch.h"

#include <gtest/gtest.h>

#include "results/operations/scripted_operations.h"
#include "support/scripted_paths.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

using test::CFailingOperations;
using test::TempTree;

TEST(PrepareBatchTest, TakesFilesBeforeFoldersAndRefusesWhatCannotBeTaken) {
    TempTree tree;
    tree.Write("folder1/x.txt", "x");
    tree.Write("a.txt", "a");
    tree.Write("locked.txt", "l");
    tree.Write("readonly.txt", "r");
    tree.Write("folder2/y.txt", "y");
    tree.Write("b.txt", "b");
    ASSERT_EQ(SystemFileOperations().SetAttributes(tree.Path("readonly.txt"), kAttrReadOnly), 0);
    CFailingOperations operations;
    // Both paths fail in DeleteEntry and RewriteStatus, yet only locked.txt ends up refused.
    operations.locked = {tree.Path("locked.txt"), tree.Path("readonly.txt")};

    const std::vector<CheckedRow> rows = {
        {0, tree.Path("folder1")},    {1, tree.Path("a.txt")},   {2, tree.Path("vanished.txt")},
        {3, tree.Path("locked.txt")}, {4, tree.Path("folder2")}, {5, tree.Path("readonly.txt")},
        {6, tree.Path("b.txt")},
    };
    const PreparedBatch batch = PrepareBatch(rows, SystemFileSystem(), operations);

    // A read-only file is taken without writing to it; a vanished one is passed over silently.
    const std::vector<std::string> expected = {tree.Path("a.txt"), tree.Path("readonly.txt"),
                                               tree.Path("b.txt"), tree.Path("folder1"),
                                               tree.Path("folder2")};
    EXPECT_EQ(batch.sources, expected);
    // Files come from rows 1, 5 and 6 and folders from rows 0 and 4. The vanished row 2 appears in
    // neither list.
    EXPECT_EQ(batch.sourceRows, (std::vector<std::size_t>{1, 5, 6, 0, 4}));
    EXPECT_EQ(batch.refusedRows, (std::vector<std::size_t>{3}));
    SystemFileOperations().SetAttributes(tree.Path("readonly.txt"), 0);
}

TEST(PrepareBatchTest, RefusesSystemFoldersAndPathsTheShellCannotTake) {
    test::CScriptedFileSystem files;
    const std::string system = test::ScriptedPath("System Volume Information");
    const std::string plain = test::ScriptedPath("plain");
    const std::string deep = test::ScriptedPath(std::string(300, 'd') + "/f.txt");
    // A folder marked system and hidden is refused whether or not a limit is given.
    files.AddFolder(system, kAttrSystem | kAttrHidden);
    files.AddFolder(plain);
    files.AddFile(deep, "content");
    test::CScriptedOperations operations(files);

    const std::vector<CheckedRow> rows = {{0, system}, {1, plain}, {2, deep}};
    // kShellPathLimit refuses the deep path, which is over 300 characters, so row 2 is refused
    // together with the system folder.
    PreparedBatch batch = PrepareBatch(rows, files, operations, kShellPathLimit);
    EXPECT_EQ(batch.sources, (std::vector<std::string>{plain}));
    EXPECT_EQ(batch.refusedRows, (std::vector<std::size_t>{0, 2}));

    // The own walk has no limit: the long path is taken.
    batch = PrepareBatch(rows, files, operations);
    // Without a limit, the deep file is taken, and it comes before plain because files precede
    // folders.
    EXPECT_EQ(batch.sources, (std::vector<std::string>{deep, plain}));
    EXPECT_EQ(batch.refusedRows, (std::vector<std::size_t>{0}));
}

TEST(PrepareBatchTest, CountsPathLengthInUtf16Units) {
    // Lengths count UTF-16 code units, not bytes, so the two multi-byte inputs give fewer units
    // than they have bytes.
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("\xD0\x9F\xD1\x80"), 2u);  // two Cyrillic letters
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"
                          "a"),
              3u);  // a surrogate pair and a letter
}

}  // namespace
}  // namespace tw
