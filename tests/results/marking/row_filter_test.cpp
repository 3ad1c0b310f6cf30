// The filter of the result lists: which rows a folder text and masks choose, what each action
// does to them, and the texts proposed for a selected row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "results/marking/row_filter.h"
#include "results/result_rows.h"

namespace tw {
namespace {

// Rows whose paths are given with backslashes; the model gets the platform's separator.
CResultRows RowsOf(const std::vector<std::string>& paths) {
    CResultRows rows;
    // The path is taken by value, so its backslashes can be rewritten without touching the
    // caller's list.
    for (std::string path : paths) {
        for (char& c : path)
            if (c == '\\')
                c = kPathSeparator;
        FileRecord row;
        row.path = path;
        rows.Append(row);
    }
    return rows;
}

// Only the folder switch is turned on; the mask switch keeps the default of FilterCriteria.
FilterCriteria Folder(std::string folder) {
    FilterCriteria criteria;
    criteria.byFolder = true;
    criteria.folder = std::move(folder);
    return criteria;
}

// Only the mask switch is turned on, as the folder switch is in Folder.
FilterCriteria Mask(std::string mask) {
    FilterCriteria criteria;
    criteria.byMask = true;
    criteria.mask = std::move(mask);
    return criteria;
}

TEST(RowFilter, ChoosesRowsByFolderTextAndMasks) {
    struct Case {
        const char* what;
        FilterCriteria criteria;
        const char* name;
        const char* folder;
        bool chosen;
    };
    // With both switches on, a row is chosen only when its folder and its name both match, as the
    // three "both" cases show.
    FilterCriteria both = Folder("temp");
    both.byMask = true;
    both.mask = "*.tmp";
    // The texts are set but no switch is turned on, and the last case expects nothing to be
    // chosen.
    FilterCriteria textsButOff;
    textsButOff.folder = "C:\\";
    textsButOff.mask = "*";
    // These cases show the rules. The folder text matches any substring of the folder, ignoring
    // case, Cyrillic included. Mask patterns are split at ';' with the blanks around them trimmed.
    // Each pattern must match the whole name, ignoring case. Quotes keep a ';' inside one pattern.
    // An empty mask chooses nothing.
    const std::vector<Case> cases = {
        {"folder TEMP at the top", Folder("TEMP"), "a.txt", "C:\\Temp\\", true},
        {"folder TEMP deep inside", Folder("TEMP"), "a.txt", "D:\\Old\\Temp\\Files\\", true},
        {"folder as a plain substring", Folder("emp\\f"), "a.txt", "D:\\Old\\Temp\\Files\\", true},
        {"folder elsewhere", Folder("TEMP"), "temp.txt", "C:\\Data\\", false},
        {"Cyrillic folder in another case", Folder("ДОКУМЕНТЫ"), "a.txt", "C:\\Мои документы\\",
         true},
        {"mask first pattern", Mask("*.tmp; *.bak"), "x.TMP", "C:\\", true},
        {"mask pattern after a blank", Mask("*.tmp; *.bak"), "y.bak", "C:\\", true},
        {"mask blanks before a pattern", Mask("  *.bak  ;*.tmp"), "y.bak", "C:\\", true},
        {"mask no pattern matches", Mask("*.tmp; *.bak"), "y.bak1", "C:\\", false},
        {"mask matches the whole name", Mask("*.tmp"), "a.tmp.txt", "C:\\", false},
        {"mask question mark", Mask("~?.doc"), "~1.doc", "C:\\", true},
        {"mask quoted pattern holds a separator", Mask("\"a;b.*\""), "a;b.txt", "C:\\", true},
        {"empty mask chooses nothing", Mask(""), "a.tmp", "C:\\", false},
        {"folder and mask both met", both, "a.tmp", "C:\\Temp\\", true},
        {"folder met, mask not", both, "a.txt", "C:\\Temp\\", false},
        {"mask met, folder not", both, "a.tmp", "C:\\Data\\", false},
        {"no criterion on", textsButOff, "a.tmp", "C:\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name and its folder are passed apart, and the folder ends with its separator.
        EXPECT_EQ(CRowFilter(c.criteria).Chooses(c.name, c.folder), c.chosen);
    }
}

class RowFilterPlan : public testing::Test {
  protected:
    const CResultRows rows_ = RowsOf({
        "C:\\Temp\\a.tmp",              // 0
        "C:\\Temp\\b.bak",              // 1
        "C:\\Temp\\c.txt",              // 2
        "D:\\Old\\Temp\\Files\\d.tmp",  // 3
        "C:\\Data\\e.tmp",              // 4
        "C:\\Data\\f.doc",              // 5
    });
};

TEST_F(RowFilterPlan, EachActionActsOnTheChosenRowsOnly) {
    FilterCriteria criteria = Folder("TEMP");
    criteria.byMask = true;
    // Row 0 matches both patterns: it is taken once.
    criteria.mask = "*.tmp; *.bak; a.*";
    struct Case {
        FilterAction action;
        FilterOutcome expected;
    };
    // Each action puts the chosen rows into its own list only. RemoveAllExcept removes the rows
    // that were not chosen, here 2, 4 and 5.
    const std::vector<Case> cases = {
        {FilterAction::kCheck, {{0, 1, 3}, {}, {}}},
        {FilterAction::kClear, {{}, {0, 1, 3}, {}}},
        {FilterAction::kRemove, {{}, {}, {0, 1, 3}}},
        {FilterAction::kRemoveAllExcept, {{}, {}, {2, 4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        const FilterOutcome outcome = PlanFilter(rows_, criteria, c.action);
        EXPECT_EQ(outcome.check, c.expected.check);
        EXPECT_EQ(outcome.clear, c.expected.clear);
        EXPECT_EQ(outcome.remove, c.expected.remove);
    }
}

TEST_F(RowFilterPlan, FolderTempAndMasksChooseTheirRows) {
    // Folder TEMP alone also takes D:\Old\Temp\Files\d.tmp, because the folder text may match deep
    // inside a path.
    EXPECT_EQ(PlanFilter(rows_, Folder("TEMP"), FilterAction::kCheck).check,
              (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(PlanFilter(rows_, Mask("*.tmp; *.bak"), FilterAction::kCheck).check,
              (std::vector<size_t>{0, 1, 3, 4}));
}

TEST_F(RowFilterPlan, WithNoCriterionOnNothingChangesWhateverTheAction) {
    // The texts are there, the switches are off.
    const FilterCriteria off{false, std::string("TEMP"), false, std::string("*")};
    for (FilterAction action : {FilterAction::kCheck, FilterAction::kClear, FilterAction::kRemove,
                                FilterAction::kRemoveAllExcept}) {
        const FilterOutcome outcome = PlanFilter(rows_, off, action);
        EXPECT_TRUE(outcome.check.empty() && outcome.clear.empty() && outcome.remove.empty());
    }
}

TEST(RowFilter, ProposesTheRowsFolderAndAMaskOfItsExtension) {
    struct Case {
        const char* name;
        const char* folder;
        const char* mask;
    };
    // The proposed folder is the row's folder unchanged. The mask is "*." plus the last extension:
    // "archive.tar.gz" gives "*.gz", a name with no dot gives the name itself, and a leading dot,
    // as in ".hidden", counts as the start of an extension.
    const Case cases[] = {
        {"report.tmp", "C:\\Temp\\", "*.tmp"},
        {"README", "D:\\src\\", "README"},
        {"archive.tar.gz", "C:\\", "*.gz"},
        {".hidden", "C:\\", "*.hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilterProposal proposal = ProposeFilter(c.name, c.folder);
        EXPECT_EQ(proposal.folder, c.folder);
        EXPECT_EQ(proposal.mask, c.mask);
    }
}

}  // namespace
}  // namespace tw
