// The folders given to a search: one folder under several spellings is searched once, and what
// keeps a folder from being searched can be told apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "search/search_folders.h"
#include "search/search_roots.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"
#include "support/temp_tree.h"
#include "support/unlistable_file_system.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tw {
namespace {

using test::ScriptedPath;

// Each spelling names folder a, a folder inside it, or b: a trailing dot, a doubled separator, a
// detour through sub and back, and on Windows the two long-path prefixes. Folder links are added
// where the system can make them.
TEST(SearchRoots, OneFolderUnderOtherSpellingsIsSearchedOnce) {
    test::TempTree tree;
    tree.Write("a/one.tmp", "1");
    tree.Write("a/sub/two.tmp", "22");
    tree.Write("b/three.tmp", "333");
    const std::string s(1, kPathSeparator);
    const std::string a = tree.Path("a");
    std::vector<std::string> spellings = {a, a + s + "." + s, a + s + s,
                                          a + s + "sub" + s + ".." + s, tree.Path("a/sub")};
#ifdef _WIN32
    spellings.push_back("\\\\?\\" + a);
    spellings.push_back("\\\\.\\" + a);
#endif
    // Links are added only if both are made, so the expected list below holds whether or not links
    // exist.
    if (tree.FolderLink("a", "alink") && tree.FolderLink("a/sub", "sublink")) {
        spellings.push_back(tree.Path("alink"));
        spellings.push_back(tree.Path("sublink"));
    } else {
        std::printf("note: this system made no folder link; links are not shown\n");
    }
    spellings.push_back(tree.Path("b"));

    // Every spelling of a, or of something under it, reduces to a with a trailing separator. b
    // stays, and the result must come in exactly this order.
    EXPECT_EQ(ReduceSearchFolders(spellings, SystemFileSystem()),
              (std::vector<std::string>{a + s, tree.Path("b") + s}));

    // The search lists every file once, so none is a copy of itself and totals are not doubled.
    SearchRequest request;
    request.folders = spellings;
    request.findByMask = true;
    SearchCriteriaSet criteria;
    criteria.mask.activePatterns = {"*.tmp"};
    test::CRecordingObserver observer;
    // Three .tmp files were written in all. Both the analysed count and the mask rows must
    // therefore be 3, however many overlapping roots were passed.
    const SearchStatistics statistics =
        RunSearch(SystemFileSystem(), request, criteria, observer, 0);
    EXPECT_EQ(statistics.filesAnalysed, 3);
    EXPECT_EQ(observer.Paths(ResultListKind::kMask).size(), 3u);
}

// CUnlistableFolders wraps the scripted system and has locked marked with Refuse. CheckSearchRoot
// is asked through the wrapper, and the table expects locked to come back as kUnreadable, while
// missing, which was never added, is kMissing.
TEST(SearchRoots, WhatKeepsAFolderFromBeingSearchedIsToldApart) {
    test::CScriptedFileSystem scripted;
    scripted.AddFile(ScriptedPath("file.txt"), "f");
    scripted.AddFolder(ScriptedPath("folder"));
    scripted.AddFolder(ScriptedPath("locked"));
    test::CUnlistableFolders files(scripted);
    files.Refuse(test::ScriptedFolder("locked"));
    // folder and file.txt appear both as a path and in the folder form, so the verdict must not
    // depend on that spelling.
    const std::map<std::string, SearchRootProblem> cases = {
        {ScriptedPath("folder"), SearchRootProblem::kNone},
        {test::ScriptedFolder("folder"), SearchRootProblem::kNone},
        {ScriptedPath("file.txt"), SearchRootProblem::kNotAFolder},
        {test::ScriptedFolder("file.txt"), SearchRootProblem::kNotAFolder},
        {ScriptedPath("missing"), SearchRootProblem::kMissing},
        {ScriptedPath("locked"), SearchRootProblem::kUnreadable},
    };
    for (const auto& [path, problem] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CheckSearchRoot(files, path), problem);
    }
}

#ifndef _WIN32
// Outcome of one scanner run: the exit status, or -1 when the process did not exit normally, and
// the text it wrote to standard error.
struct ScanRun {
    int status = -1;
    std::string errors;
};

// tidewrack-scan with `arguments`, built beside the tests, run by `runAs` (a command prefix,
// empty for this user); nothing when it is not there.
std::optional<ScanRun> RunScan(const std::string& arguments, const std::string& runAs = "") {
    char self[4096] = {};
    // The binary is found relative to this test's own executable through /proc/self/exe. The file
    // name is then dropped and the path steps to ../src.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return std::nullopt;
    std::string scan(self, static_cast<std::size_t>(length));
    scan = scan.substr(0, scan.rfind('/')) + "/../src/tidewrack-scan";
    if (!std::ifstream(scan).good())
        return std::nullopt;
    // The redirection order matters: 2>&1 first points stderr at the pipe, then >/dev/null
    // discards stdout. errors therefore holds only what went to stderr.
    FILE* pipe = popen((runAs + "'" + scan + "' " + arguments + " 2>&1 >/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    ScanRun run;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof(buffer), pipe))
        run.errors.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each bad argument must exit with status 2 and name its trouble on stderr. A run with one
// unreadable folder among readable ones must instead exit with 3.
TEST(SearchRoots, TheScannerSaysWhatIsWrongWithItsArguments) {
    test::TempTree tree;
    tree.Write("file.txt", "f");
    tree.MakeFolder("folder");
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a file given as a folder", "'" + tree.Path("file.txt") + "'", 2,
         "is a file, not a folder"},
        {"a missing folder", "'" + tree.Path("missing") + "'", 2, "does not exist"},
        {"a folder given as the settings file",
         "--ini '" + tree.Path("folder") + "' '" + tree.Path("folder") + "'", 2, "is a folder"},
        {"a settings file that is no text",
         "--ini '" + tree.Path("file.bin") + "' '" + tree.Path("folder") + "'", 2,
         "cannot be read"},
    };
    // Building the cases only needed this path, so the file can be written after them. Its three
    // bytes start with NUL, so the file is not text.
    tree.Write("file.bin", std::string("\x00\x01\x02", 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunScan(c.arguments);
        // If the binary is absent, GTEST_SKIP ends the whole test at the first case.
        if (!run)
            GTEST_SKIP() << "tidewrack-scan not built beside the tests";
        EXPECT_EQ(run->status, c.status);
        EXPECT_NE(run->errors.find(c.says), std::string::npos) << run->errors;
    }

    // A folder that cannot be read is named, the others are searched, and the status says so.
    // Root reads every folder, so there the scanner runs as an unprivileged user.
    std::string runAs;
    // Under root the permission bits on locked would not stop reading. The scanner is therefore
    // run as uid and gid 65534 through setpriv, and the temporary root is opened to 0755 so that
    // user can reach folder.
    if (geteuid() == 0) {
        if (std::system("setpriv --version >/dev/null 2>&1") != 0) {
            std::printf("note: running as root without setpriv; not shown\n");
            return;
        }
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        chmod(tree.Path("").c_str(), 0755);
    }
    tree.MakeFolder("locked");
    // Mode 0 removes every permission. It is set back to 0700 right after the run, before
    // ASSERT_TRUE can return early.
    chmod(tree.Path("locked").c_str(), 0);
    const auto run = RunScan("'" + tree.Path("locked") + "' '" + tree.Path("folder") + "'", runAs);
    chmod(tree.Path("locked").c_str(), 0700);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 3);
    EXPECT_NE(run->errors.find("cannot be read"), std::string::npos) << run->errors;
}
#endif

}  // namespace
}  // namespace tw
