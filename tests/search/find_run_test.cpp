/*
 * Runs RunFind over a small scripted tree and checks the paths the recording observer lists under
 * the find result kind. SetUp adds two files with equal text, one that differs, a tilde-named
 * note, a hidden folder holding a third copy, and a hard link to the original. Found expects
 * success and sorts the paths so that listing order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "search/search_run.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

class FindRun : public ::testing::Test {
  protected:
    void SetUp() override {
        fs.AddFile(ScriptedPath("docs/report.doc"), "report text");
        fs.AddFile(ScriptedPath("docs/copy of report.doc"), "report text");
        fs.AddFile(ScriptedPath("docs/other.doc"), "other stuff");
        fs.AddFile(ScriptedPath("docs/~notes.txt"), "notes");
        fs.AddFolder(ScriptedPath("docs/hidden"), kAttrHidden);
        fs.AddFile(ScriptedPath("docs/hidden/again.doc"), "report text");
        fs.AddHardLink(ScriptedPath("docs/report.doc"), ScriptedPath("docs/report-link.doc"));
        criteria.where = ScriptedPath("docs");  // without a trailing separator
    }

    std::vector<std::string> Found() {
        test::CRecordingObserver observer;
        EXPECT_TRUE(RunFind(fs, criteria, observer, 0));
        auto paths = observer.Paths(ResultListKind::kFind);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    test::CScriptedFileSystem fs;
    FindCriteria criteria;
};

TEST_F(FindRun, ListsEverythingBelowTheFoldersWithoutFilters) {
    EXPECT_EQ(Found().size(), 7u);  // six files and the hidden folder
}

TEST_F(FindRun, NameFilterExaminesEveryRecord) {
    criteria.nameActive = true;
    criteria.nameMask = "~*.*;*.DOC";
    const auto found = Found();
    // Five .doc names match *.DOC, which shows the match ignores case, and ~notes.txt matches
    // ~*.*: six in all. The folder named hidden matches neither.
    EXPECT_EQ(found.size(), 6u);
    EXPECT_TRUE(std::find(found.begin(), found.end(), ScriptedPath("docs/~notes.txt")) !=
                found.end());
}

TEST_F(FindRun, SizeFilterKeepsFilesInsideTheLimits) {
    criteria.sizeActive = true;
    criteria.useLessThan = true;
    criteria.lessThan = 11;  // bytes
    // "report text" and "other stuff" are 11 bytes each and fall outside a less-than limit of 11,
    // so the limit is strict. Only the 5-byte notes file remains.
    EXPECT_EQ(Found(), std::vector<std::string>{ScriptedPath("docs/~notes.txt")});
}

TEST_F(FindRun, DuplicatesOfAFileAreItsTrueCopiesOnly) {
    criteria.duplicateActive = true;
    criteria.duplicateOf = ScriptedPath("docs/report.doc");
    // The source file and its hard link are both left out, and other.doc differs in content.
    EXPECT_EQ(Found(), (std::vector<std::string>{ScriptedPath("docs/copy of report.doc"),
                                                 ScriptedPath("docs/hidden/again.doc")}));
}

TEST_F(FindRun, ACancelledFindListsNothing) {
    test::CRecordingObserver observer;
    observer.progress.RequestCancel();
    // Cancelling before the run makes RunFind return false with no rows recorded.
    EXPECT_FALSE(RunFind(fs, criteria, observer, 0));
    EXPECT_TRUE(observer.rows.empty());
}

}  // namespace
}  // namespace tw
