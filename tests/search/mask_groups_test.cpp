#include <gtest/gtest.h>

#include <algorithm>

#include "search/criteria.h"
#include "search/mask_groups.h"

namespace tw {
namespace {

struct GroupCase {
    const char* line;
    const char* name;
    const char* patterns;
    bool on;
};

TEST(MaskGroups, ThePageReadsEachLineAsTheSearchDoes) {
    const GroupCase cases[] = {
        {"Temp\t*.tmp;*.old;=on", "Temp", "*.tmp;*.old", true},
        {"Temp\t*.tmp;*.old;=off", "Temp", "*.tmp;*.old", false},
        {"Temp\t*.tmp;*.old", "Temp", "*.tmp;*.old", true},        // no mark: on
        {"Temp\t*.tmp;*.old;=OFF", "Temp", "*.tmp;*.old", true},   // the search keeps it on
        {"Temp\t*.tmp;=off;*.bak", "Temp", "*.tmp;*.bak", false},  // patterns after a mark
        {"Temp\t*.tmp;=ON;*.bak;=on", "Temp", "*.tmp;*.bak", true},
        {"Temp\t~*.*;*.chk;;*.gid", "Temp", "~*.*;*.chk;*.gid", true},  // empty items dropped
        {"*.tmp;*.bak", "", "*.tmp;*.bak", true},  // no TAB: all patterns, as the search reads it
        {"Only marks\t=off", "Only marks", "", true},  // ";=off" is not in the line
    };
    for (const auto& c : cases) {
        const MaskGroup group = ParseMaskGroup(c.line);
        EXPECT_EQ(group.name, c.name) << c.line;
        EXPECT_EQ(group.patterns, c.patterns) << c.line;
        EXPECT_EQ(group.on, c.on) << c.line;

        // The search takes the group's patterns exactly when the page shows it ticked.
        MaskCriteria mask;
        mask.groups = {c.line};
        RebuildActivePatterns(mask);
        EXPECT_EQ(!mask.activePatterns.empty(), c.on && *c.patterns) << c.line;

        // Stored back by the page and read again, nothing changes for the search.
        MaskCriteria stored;
        stored.groups = {FormatMaskGroup(group)};
        RebuildActivePatterns(stored);
        EXPECT_EQ(stored.activePatterns, mask.activePatterns) << c.line;
        EXPECT_EQ(ParseMaskGroup(stored.groups[0]).on, c.on) << c.line;
    }
}

TEST(MaskGroups, TextThatWouldCorruptTheStoredLineIsRefused) {
    EXPECT_EQ(CheckMaskGroupText("Temp", "*.tmp;*.old"), MaskTextProblem::kNone);
    EXPECT_EQ(CheckMaskGroupText("Te\tmp", "*.tmp"), MaskTextProblem::kTab);
    EXPECT_EQ(CheckMaskGroupText("Temp", "*.tmp\t*.old"), MaskTextProblem::kTab);
    EXPECT_EQ(CheckMaskGroupText("Temp", "*.tmp;=off"), MaskTextProblem::kStateMark);
    EXPECT_EQ(CheckMaskGroupText("A;=on", "*.tmp"), MaskTextProblem::kStateMark);
    EXPECT_EQ(CheckMaskGroupText("Temp", ""), MaskTextProblem::kEmptyPatterns);
    EXPECT_EQ(CheckMaskGroupText("Temp", " ; ;"), MaskTextProblem::kEmptyPatterns);
}

}  // namespace
}  // namespace tw
