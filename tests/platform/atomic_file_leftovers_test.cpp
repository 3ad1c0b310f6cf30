// A save that was killed leaves its temporary file beside the target; the next save of the
// same file removes such leftovers of processes that no longer run, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "support/temp_tree.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tw {
namespace {

std::vector<std::string> Names(const test::TempTree& tree) {
    std::vector<std::string> names;
    SystemFileSystem().List(tree.Root(), "*", [&](const DirEntry& entry) {
        names.push_back(entry.name);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

// A process number that no process has: beyond what either system hands out.
constexpr unsigned long kNoSuchProcess = 4000000000ul;

// Leaves "X.tw-PID-N.tmp" as a writer does when its process dies in the middle of a save. Where
// processes can be forked it is a real process that is killed; elsewhere the file is made with
// a number no process has.
std::string LeaveStaleTempFile(const test::TempTree& tree, const std::string& target) {
#ifndef _WIN32
    const pid_t child = fork();
    if (child == 0) {
        CAtomicFileWriter writer(tree.Path(target));
        if (writer.Open() == 0 && writer.Write("half a file") == 0)
            _exit(0);  // no commit, no clean-up: as if killed here
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The number after the process is the writer's count, inherited from this process.
    const std::string start = target + ".tw-" + std::to_string(child) + "-";
    std::string name;
    for (const std::string& found : Names(tree))
        if (found.starts_with(start))
            name = found;
    EXPECT_FALSE(name.empty()) << "the killed save left no temporary file";
#else
    const std::string name = target + ".tw-" + std::to_string(kNoSuchProcess) + "-3.tmp";
    tree.Write(name, "half a file");
#endif
    return name;
}

TEST(AtomicFileLeftovers, TheNextSaveRemovesStaleTempFilesOfThatFileOnly) {
    test::TempTree tree;
    tree.Write("Tidewrack.ini", "old");
    const std::string stale = LeaveStaleTempFile(tree, "Tidewrack.ini");
    // Another file's leftover, a save of this file still running here, and a stranger's file.
    const std::string otherFile = "other.tws.tw-" + std::to_string(kNoSuchProcess) + "-0.tmp";
    const std::string stillRunning =
        "Tidewrack.ini.tw-" + std::to_string(static_cast<unsigned long>(getpid())) + "-99.tmp";
    const std::string stranger = "Tidewrack.ini.tw-x-1.tmp";
    for (const std::string& name : {otherFile, stillRunning, stranger})
        tree.Write(name, "kept");
    ASSERT_EQ(Names(tree).size(), 5u);

    EXPECT_EQ(RemoveLeftoverTempFiles(tree.Path("Tidewrack.ini")), 1);
    std::vector<std::string> expected = {"Tidewrack.ini", otherFile, stillRunning, stranger};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(tree), expected);
}

TEST(AtomicFileLeftovers, ASaveCleansUpWhatAKilledSaveLeft) {
    test::TempTree tree;
    tree.Write("x.tws", "old");
    const std::string stale = LeaveStaleTempFile(tree, "x.tws");
    ASSERT_EQ(Names(tree), (std::vector<std::string>{"x.tws", stale}));
    ASSERT_EQ(WriteFileAtomically(tree.Path("x.tws"), "new"), 0);
    EXPECT_EQ(Names(tree), std::vector<std::string>{"x.tws"});
}

TEST(AtomicFileLeftovers, OnlyOurOwnNamesForTheTargetAreRecognised) {
    struct Case {
        const char* name;
        bool ours;
        unsigned long owner;
    };
    const std::vector<Case> cases = {
        {"x.ini.tw-123-0.tmp", true, 123},
        {"x.ini.tw-4000000000-17.tmp", true, 4000000000ul},
        {"x.ini.tw-123.tmp", false, 0},
        {"x.ini.tw--0.tmp", false, 0},
        {"x.ini.tw-12a-0.tmp", false, 0},
        {"x.ini.tw-1-0.tmp.bak", false, 0},
        {"y.ini.tw-1-0.tmp", false, 0},
        {"x.ini", false, 0},
        {"x.ini.tw-99999999999-0.tmp", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto owner = LeftoverTempOwner("x.ini", c.name);
        EXPECT_EQ(owner.value_or(0), c.owner);
        EXPECT_EQ(owner.has_value(), c.ours);
    }
}

}  // namespace
}  // namespace tw
