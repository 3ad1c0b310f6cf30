/*
 * Tests CFileOpBatch, which collects sources and destinations, takes an operation, owner and flags
 * in SetUp, and sends one ShellRequest to an IShellFileOperation on Execute. CRecordingShell
 * stands in for the shell: it records each request and returns a scripted result. Execute calls
 * the shell only when the batch is set up, has sources, and has a destination count that fits the
 * operation. Reset clears the lists, the setup and the called flag.
 */
#include "results/operations/file_op_batch.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class CRecordingShell : public IShellFileOperation {
  public:
    int calls = 0;
    ShellRequest last;
    ShellResult answer;
    // Returns answer unchanged, so each test picks the shell's outcome. last keeps only the most
    // recent request.
    ShellResult Run(const ShellRequest& request) override {
        ++calls;
        last = request;
        return answer;
    }
};

TEST(FileOpBatchTest, ExecuteSendsTheRequestOnlyWhenTheListsFit) {
    struct Case {
        const char* name;
        ShellOperation operation;
        bool setUp;
        std::vector<std::string> sources;
        std::vector<std::string> destinations;
        bool called;
        std::uint32_t flags;
    };
    // Copy and move accept one destination folder or exactly one destination per source; the
    // pairwise form adds 0x1 to the flags, so 0x40 becomes 0x41. Delete ignores destinations.
    // Three destinations for two sources, or none for a move, send nothing.
    const std::vector<Case> cases = {
        {"delete ignores destinations", ShellOperation::kDelete, true, {"a", "b"}, {}, true, 0x40},
        {"copy to one folder", ShellOperation::kCopy, true, {"a", "b"}, {"d"}, true, 0x40},
        {"copy pairwise adds multi-dest",
         ShellOperation::kCopy,
         true,
         {"a", "b"},
         {"x", "y"},
         true,
         0x41},
        {"move with too many destinations",
         ShellOperation::kMove,
         true,
         {"a", "b"},
         {"x", "y", "z"},
         false,
         0},
        {"move without destination", ShellOperation::kMove, true, {"a"}, {}, false, 0},
        {"no sources", ShellOperation::kDelete, true, {}, {}, false, 0},
        {"not set up", ShellOperation::kDelete, false, {"a"}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileOpBatch batch;
        CRecordingShell shell;
        for (const std::string& s : c.sources)
            batch.AddSource(s);
        for (const std::string& d : c.destinations)
            batch.AddDestination(d);
        if (c.setUp)
            batch.SetUp(c.operation, 7, kShellAllowUndo);
        EXPECT_EQ(batch.Execute(shell), c.called);
        EXPECT_EQ(shell.calls, c.called ? 1 : 0);
        EXPECT_EQ(batch.ShellCalled(), c.called);
        if (c.called) {
            EXPECT_EQ(shell.last.flags, c.flags);
            EXPECT_EQ(shell.last.owner, 7u);
            // The sources reach the shell joined into one DoubleZeroList string.
            EXPECT_EQ(shell.last.sources, DoubleZeroList(c.sources));
        }
    }
}

TEST(FileOpBatchTest, KeepsTheShellOutcomeAndResetForgetsEverything) {
    CFileOpBatch batch;
    CRecordingShell shell;
    shell.answer = {1223, true};
    batch.AddSource("C:\\x");
    batch.SetUp(ShellOperation::kDelete, 0, 0);
    // The shell did run, but an aborted answer makes Execute return false. LastResult keeps the
    // answer's code and aborted flag.
    EXPECT_FALSE(batch.Execute(shell));
    EXPECT_EQ(batch.LastResult().code, 1223);
    EXPECT_TRUE(batch.LastResult().aborted);
    // Length 6 counts both trailing zero bytes, which a plain string literal would cut off at the
    // first zero.
    EXPECT_EQ(shell.last.sources, std::string("C:\\x\0\0", 6));
    batch.Reset();
    EXPECT_TRUE(batch.Sources().empty());
    EXPECT_FALSE(batch.IsSetUp());
    EXPECT_FALSE(batch.ShellCalled());
    // After Reset the batch is not set up and has no sources, so Execute refuses without calling
    // the shell and calls stays 1.
    EXPECT_FALSE(batch.Execute(shell));
    EXPECT_EQ(shell.calls, 1);
}

}  // namespace
}  // namespace tw
