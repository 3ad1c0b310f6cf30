/*
 * Tests RunDeleteWalk against a real temporary tree. Each source is removed entry by entry through
 * an IFileOperations. A failure on one entry stops that source, but the later sources still run. A
 * folder link is removed without being entered, and a cancel request takes effect after the entry
 * in progress. CFailingOperations makes chosen paths fail. CCancelAfterFirstDelete holds the same
 * OperationProgress that the walk polls, so the walk sees its cancel. SetUp builds the tree, marks
 * one file read-only and tries to create a folder link, recording in linked_ whether the system
 * allowed it.
 */
#include "results/operations/delete_walk.h"

#include <gtest/gtest.h>

#include "results/operations/scripted_operations.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

using test::CFailingOperations;
using test::TempTree;

// Asks the real file system for the entry's info. A failed lookup counts as absent, so any path
// the query cannot reach also reads as gone.
bool Exists(const std::string& path) {
    DirEntry info;
    return SystemFileSystem().GetInfo(path, info);
}

// Operations that press Cancel as soon as the first entry is deleted.
class CCancelAfterFirstDelete : public CFailingOperations {
  public:
    explicit CCancelAfterFirstDelete(OperationProgress& progress) : progress_(progress) {}
    // Performs and counts the delete through the base class first and only then requests cancel,
    // so the entry in progress is finished before the walk sees the request.
    int DeleteEntry(const std::string& path) override {
        const int result = CFailingOperations::DeleteEntry(path);
        progress_.RequestCancel();
        return result;
    }

  private:
    // The same progress object the walk polls; it must outlive this operations object.
    OperationProgress& progress_;
};

class DeleteWalkTest : public testing::Test {
  protected:
    void SetUp() override {
        tree_.Write("outside/keep.txt", "target of a link");
        tree_.Write("src1/a.txt", "a");
        tree_.Write("src1/readonly.txt", "r");
        tree_.Write("src1/sub/locked.txt", "l");
        tree_.Write("src1/sub/deeper/after.txt", "z");
        tree_.Write("src2/b.txt", "b");
        tree_.Write("src2/inner/c.txt", "c");
        tree_.Write("single.txt", "s");
        // The walk is expected to delete this read-only file as well, so the test stops at once if
        // the attribute cannot be set.
        ASSERT_EQ(
            SystemFileOperations().SetAttributes(tree_.Path("src1/readonly.txt"), kAttrReadOnly),
            0);
        // Creating a folder link can fail on systems that refuse it. Tests that need the link
        // check linked_ and either skip or leave out their link checks.
        linked_ = tree_.FolderLink("outside", "src1/link");
    }

    TempTree tree_;
    bool linked_ = false;
};

TEST_F(DeleteWalkTest, StopsASourceAtALockedFileAndGoesOnWithTheNext) {
    CFailingOperations operations;
    operations.locked = {tree_.Path("src1/sub/locked.txt")};
    OperationProgress progress;
    // Three sources with a range of 0..3 let the position reach exactly 3, at one step per source.
    progress.SetRange(0, 3);
    const std::vector<std::string> sources = {tree_.Path("single.txt"), tree_.Path("src1"),
                                              tree_.Path("src2")};

    // A locked file inside one source does not change the outcome: the walk still ends as
    // kFinished.
    EXPECT_EQ(RunDeleteWalk(sources, SystemFileSystem(), operations, progress),
              DeleteWalkEnd::kFinished);

    EXPECT_FALSE(Exists(tree_.Path("single.txt")));
    // Before the locked file: gone, the read-only one too.
    EXPECT_FALSE(Exists(tree_.Path("src1/a.txt")));
    EXPECT_FALSE(Exists(tree_.Path("src1/readonly.txt")));
    // The locked file, what comes after it, and the folders holding them stay.
    EXPECT_TRUE(Exists(tree_.Path("src1/sub/locked.txt")));
    EXPECT_TRUE(Exists(tree_.Path("src1/sub/deeper/after.txt")));
    // src1 survives because it still holds the locked file and the folder after it.
    EXPECT_TRUE(Exists(tree_.Path("src1")));
    // The next source is processed in full.
    EXPECT_FALSE(Exists(tree_.Path("src2")));
    // One step per source; the last path shown lies in the last source.
    EXPECT_EQ(progress.Position(), 3u);
    // rfind with start position 0 only matches at the front, so this checks that the last shown
    // path begins with the src2 path.
    EXPECT_EQ(progress.Line2()->rfind(tree_.Path("src2"), 0), 0u) << *progress.Line2();
    if (linked_) {
        // The link went as a link; what it pointed to is untouched.
        EXPECT_FALSE(Exists(tree_.Path("src1/link")));
        EXPECT_TRUE(Exists(tree_.Path("outside/keep.txt")));
    }
}

TEST_F(DeleteWalkTest, ALinkGivenAsSourceIsRemovedWithoutEnteringIt) {
    if (!linked_)
        GTEST_SKIP() << "the system refused to create a folder link";
    CFailingOperations operations;
    OperationProgress progress;
    // The same link is given twice, the second time with a trailing separator. Neither form may
    // lead the walk into the link and on to keep.txt.
    RunDeleteWalk({tree_.Path("src1/link"), tree_.Path("src1/link/")}, SystemFileSystem(),
                  operations, progress);
    EXPECT_FALSE(Exists(tree_.Path("src1/link")));
    EXPECT_TRUE(Exists(tree_.Path("outside/keep.txt")));
}

TEST_F(DeleteWalkTest, CancelStopsAfterTheCurrentEntry) {
    OperationProgress progress;
    CCancelAfterFirstDelete operations(progress);
    EXPECT_EQ(RunDeleteWalk({tree_.Path("src2"), tree_.Path("single.txt")}, SystemFileSystem(),
                            operations, progress),
              DeleteWalkEnd::kCancelled);
    // deletes counts every DeleteEntry call. A count of 1 shows the walk stopped right after the
    // first entry of src2, before single.txt was reached.
    EXPECT_EQ(operations.deletes, 1);
    EXPECT_TRUE(Exists(tree_.Path("single.txt")));
    EXPECT_TRUE(Exists(tree_.Path("src2")));
}

TEST_F(DeleteWalkTest, DeletesPathsLongerThanTheOldLimit) {
    std::string relative = "long";
    // Appends 40-character segments until the full path is at least 300 characters long.
    while (tree_.Path(relative).size() < 300)
        relative += "/" + std::string(40, 'n');
    // Where long paths are not supported, the write may throw or may quietly create nothing, so
    // both outcomes skip the test.
    try {
        tree_.Write(relative + "/file.txt", "deep");
    } catch (const std::exception&) {
        GTEST_SKIP() << "the test cannot create long paths here";
    }
    if (!Exists(tree_.Path(relative + "/file.txt")))
        GTEST_SKIP() << "the test cannot create long paths here";
    CFailingOperations operations;
    OperationProgress progress;
    RunDeleteWalk({tree_.Path("long")}, SystemFileSystem(), operations, progress);
    EXPECT_FALSE(Exists(tree_.Path("long")));
}

}  // namespace
}  // namespace tw
