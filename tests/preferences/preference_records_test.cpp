/*
 * Checks the copy-and-take-back cycle of the preferences, and the conversion between stored mask
 * lines and the rows the mask page shows. CopyPreferences gives the pages working copies.
 * TakeBackPreferences writes back only preference fields: it leaves the window, last search and
 * common folders alone, and keeps the session's own folder texts. MaskRowsOf drops groups with no
 * pattern and reads only a lower-case "=off" as off. MaskLinesOf puts each row's mark last.
 */
#include <gtest/gtest.h>

#include "preferences/mask_rows.h"
#include "preferences/preference_records.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

TEST(PreferenceRecords, CopiesChangeNothingUntilTakenBackAndThenOnlyThePreferences) {
    Settings settings;
    settings.mask.groups = {"Temp\t*.tmp;=on"};
    // activePatterns is derived from groups and must be rebuilt after groups are set; assigning
    // groups alone does not update it.
    RebuildActivePatterns(settings.mask);
    settings.window = {1, 2, 3, 4};
    settings.lastSearch.folders = {"C:\\"};
    settings.commonFolders = {"X:\\"};
    settings.general.sessionTexts = {"D:\\Chosen\\"};

    PreferenceRecords copies = CopyPreferences(settings);
    EXPECT_EQ(copies.mask.activePatterns, Lines{"*.tmp"});
    copies.mask.groups = {"Temp\t*.tmp;=off", "Bak\t*.bak;*.BAK~;=on"};
    copies.duplicates.sizeUnit = 2;
    copies.size.greaterThan = 5;
    copies.date.days = 3;
    copies.colours.background = 0x123456;
    copies.general.safeMode = false;
    copies.general.sessionTexts = {};  // a page's stale copy of the session's folders
    // Changes to the copies must leave the live settings untouched until they are taken back.
    EXPECT_EQ(settings.colours.background, ListColours{}.background);
    EXPECT_EQ(settings.mask.activePatterns, Lines{"*.tmp"});

    // While the preferences were open, the session chose another folder.
    settings.general.sessionTexts.push_back("E:\\Later\\");
    TakeBackPreferences(settings, copies);
    EXPECT_EQ(settings.mask.groups, copies.mask.groups);
    EXPECT_EQ(settings.mask.activePatterns, (Lines{"*.bak", "*.BAK~"}));
    EXPECT_EQ(settings.duplicates.sizeUnit, 2);
    EXPECT_EQ(settings.size.greaterThan, 5);
    EXPECT_EQ(settings.date.days, 3);
    EXPECT_EQ(settings.colours.background, 0x123456u);
    EXPECT_FALSE(settings.general.safeMode);
    // The page's emptied copy does not win: the session's own list, including the folder added
    // meanwhile, is kept.
    EXPECT_EQ(settings.general.sessionTexts, (Lines{"D:\\Chosen\\", "E:\\Later\\"}));
    EXPECT_EQ(settings.window.right, 3);
    EXPECT_EQ(settings.lastSearch.folders, Lines{"C:\\"});
    EXPECT_EQ(settings.commonFolders, Lines{"X:\\"});
}

// The mask page shows what the search uses and stores back what it showed: a hand-written
// ";=OFF" stays on, patterns behind a mark stay, and an unchanged page changes no search.
TEST(MaskRows, StoringTheShownRowsKeepsEveryGroupAsTheSearchReadsIt) {
    const Lines stored = {
        "Archive\t*.zip;*.rar;=OFF", "Temp\t*.tmp;=off;*.bak", "Plain\t*.old", "Nothing\t=on",
        "Edited\t*.a;=ON;*.b;=on",
    };
    const std::vector<MaskGroup> rows = MaskRowsOf(stored);
    // Five stored lines give four rows, because "Nothing" has a mark but no pattern and is
    // dropped.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "Archive");
    EXPECT_TRUE(rows[0].on);
    EXPECT_EQ(rows[1].patterns, "*.tmp;*.bak");
    EXPECT_FALSE(rows[1].on);
    EXPECT_TRUE(rows[2].on);
    EXPECT_EQ(rows[3].name, "Edited");

    const Lines back = MaskLinesOf(rows);
    EXPECT_EQ(back, (Lines{"Archive\t*.zip;*.rar;=on", "Temp\t*.tmp;*.bak;=off", "Plain\t*.old;=on",
                           "Edited\t*.a;*.b;=on"}));
    MaskCriteria before, after;
    before.groups = stored;
    after.groups = back;
    RebuildActivePatterns(before);
    RebuildActivePatterns(after);
    EXPECT_EQ(after.activePatterns, before.activePatterns);
    // Reading the written lines and writing them again gives the same lines, so repeated OKs
    // change nothing.
    EXPECT_EQ(MaskLinesOf(MaskRowsOf(back)), back);
}

}  // namespace
}  // namespace tw
