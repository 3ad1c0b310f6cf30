// The row model of the result lists: counters, sorting, group shading and unpaired removal.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "results/calendar_date.h"
#include "results/compare_rows.h"
#include "results/result_rows.h"

namespace tw {
namespace {

// Joins with the platform's separator, so the expected paths match on any system.
std::string PathOf(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

FileRecord Record(const std::string& path, std::uint64_t sizeOnDisk, std::uint64_t size = 0) {
    FileRecord record;
    record.path = path;
    // A size of 0 means the same as sizeOnDisk, so Record(p, 10) gives size 10 and 10 on disk.
    record.size = size ? size : sizeOnDisk;
    record.sizeOnDisk = sizeOnDisk;
    return record;
}

// Noon (UTC) of a day, as a file time: without a local bias its date is that day.
FileTime NoonOf(int year, int month, int day) {
    // 86400 seconds times 10^7 ticks of 100 ns. For example, 1970-01-01 has a sys_days count of 0
    // and becomes 134774 days of ticks plus half a day.
    constexpr std::int64_t kTicksPerDay = 864000000000LL;
    constexpr std::int64_t kDaysTo1970 = 134774;  // from 1601-01-01
    const std::chrono::sys_days date{std::chrono::year{year} / month / day};
    return static_cast<FileTime>((date.time_since_epoch().count() + kDaysTo1970) * kTicksPerDay +
                                 kTicksPerDay / 2);
}

TEST(ResultRows, SplitsPathsAndKeepsTheCountersOfAllAndOfCheckedRows) {
    CResultRows rows;
    const std::string a = PathOf("C:", "a.txt"), b = PathOf(PathOf("C:", "sub"), "b.tmp");
    // Sizes on disk of 100, 4096 and 7 add up to the total of 4203. Checking rows 0 and 1 gives
    // 4196, and unchecking row 0 leaves 4096.
    rows.Append(Record(a, 100));
    rows.Append(Record(b, 4096));
    const std::string c = PathOf("C:", "c");
    rows.Append(Record(c, 7));
    EXPECT_EQ(rows.Name(1), "b.tmp");
    // Folder keeps its trailing separator, which is why it equals PathOf with an empty name.
    EXPECT_EQ(rows.Folder(1), PathOf(PathOf("C:", "sub"), ""));
    EXPECT_EQ(rows.FullPath(1), b);
    // Rows in the same folder give equal folder strings.
    EXPECT_EQ(rows.Folder(0), rows.Folder(2));
    EXPECT_EQ(rows.Counters().totalCount, 3u);
    EXPECT_EQ(rows.Counters().totalSizeOnDisk, 4203u);

    EXPECT_TRUE(rows.SetChecked(0, true));
    EXPECT_TRUE(rows.SetChecked(1, true));
    // SetChecked returns true only when the state changes, and only then do the counters move.
    EXPECT_FALSE(rows.SetChecked(1, true));  // no change, no count
    EXPECT_EQ(rows.Counters().checkedCount, 2u);
    EXPECT_EQ(rows.Counters().checkedSizeOnDisk, 4196u);
    EXPECT_TRUE(rows.SetChecked(0, false));
    EXPECT_EQ(rows.Counters().checkedSizeOnDisk, 4096u);

    // Removing the checked row 1 takes 4096 off both the total and the checked sums, leaving 100 +
    // 7 = 107, and moves c down to index 1.
    rows.Remove(1);  // a checked row leaves both counters
    EXPECT_EQ(rows.Counters().totalCount, 2u);
    EXPECT_EQ(rows.Counters().totalSizeOnDisk, 107u);
    EXPECT_EQ(rows.Counters().checkedCount, 0u);
    EXPECT_EQ(rows.Counters().checkedSizeOnDisk, 0u);
    EXPECT_EQ(rows.FullPath(1), PathOf("C:", "c"));

    rows.Clear();
    EXPECT_TRUE(rows.Empty());
    EXPECT_EQ(rows.Counters().totalSizeOnDisk, 0u);
}

TEST(ResultRows, CellTextsShowSizesDatesAndType) {
    CResultRows rows;
    const std::string report = PathOf("C:", "report.doc"), dir = PathOf("C:", "dir");
    // Size 1536 is shown as 1.5 KB and size on disk 4096 as 4 KB. The creation date appears as
    // day.month.year, and a time left at 0 gives empty text.
    FileRecord row = Record(report, 4096, 1536);
    row.creation = NoonOf(2002, 3, 5);
    RowLook look;
    // AddKind registers a type text and an icon and returns the id stored in look.kind; KindOf
    // gives the kind back by row.
    look.kind = rows.AddKind({"Документ", 3});
    rows.Append(row, 0, look);
    FileRecord folder = Record(dir, 0);
    folder.attributes = kAttrDirectory;
    RowLook folderLook;
    // noSizeText blanks the size cell, and a row appended without a kind has an empty type cell.
    folderLook.noSizeText = true;
    rows.Append(folder, 0, folderLook);
    EXPECT_EQ(rows.CellText(0, kColumnName), "report.doc");
    EXPECT_EQ(rows.CellText(0, kColumnSize), "1.5 KB");
    EXPECT_EQ(rows.CellText(0, kColumnSizeOnDisk), "4 KB");
    EXPECT_EQ(rows.CellText(0, kColumnCreated), "05.03.2002");
    EXPECT_EQ(rows.CellText(0, kColumnOpened), "");
    EXPECT_EQ(rows.CellText(0, kColumnType), "Документ");
    EXPECT_EQ(rows.KindOf(0).icon, 3);
    EXPECT_EQ(rows.CellText(1, kColumnSize), "");
    EXPECT_EQ(rows.CellText(1, kColumnType), "");
}

// Every column in both directions: the model's fast sort gives an order in which each row
// compares no later than the next one by CompareResultRows on the shown texts.
TEST(ResultRows, SortAgreesWithCompareResultRowsOnEveryColumn) {
    CResultRows rows;
    // The fixed seed gives the same 300 rows on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    // The names mix upper and lower case, leading digits, an empty name, letters outside ASCII,
    // and names that differ only after several words.
    const char* names[] = {"abc",
                           "2abc",
                           "",
                           "Zeta",
                           "zeta",
                           "10 files",
                           "9 files",
                           "ёж",
                           "Еж",
                           "Long name of a file one",
                           "long Name of a file Two"};
    const char* types[] = {"", "Text", "1 type", "Документ"};
    std::vector<std::uint32_t> kinds;
    for (const char* type : types)
        kinds.push_back(rows.AddKind({type, -1}));
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        // Only 11 names with suffixes 0 to 2 are used, so many rows share a folder or a name. This
        // creates ties the sort must break the same way the comparison does.
        const std::string folder =
            PathOf("C:", std::string(names[random() % 11]) + std::to_string(random() % 3));
        paths.push_back(PathOf(folder, std::string(names[random() % 11]) + "x"));
    }
    for (int i = 0; i < 300; ++i) {
        FileRecord row = Record(paths[i], random() % 5 * 512, random() % 5);
        row.attributes = random() % 4 == 0 ? std::uint8_t{kAttrDirectory} : std::uint8_t{0};
        RowLook look;
        look.kind = kinds[random() % kinds.size()];
        // About two rows in three get a creation date and half get a last-write date; the rest
        // keep 0, so empty date cells are sorted against filled ones.
        row.creation = random() % 3 ? NoonOf(2000 + random() % 3, 1 + random() % 12, 1) : 0;
        row.lastAccess = NoonOf(1999, 1 + random() % 2, 1 + random() % 28);
        row.lastWrite = random() % 2 ? NoonOf(2001, 5, 5) : 0;
        rows.Append(row, 0, look);
    }
    for (int column = 0; column < kColumnCount; ++column) {
        for (bool ascending : {true, false}) {
            rows.Sort(column, ascending);
            ASSERT_EQ(rows.Count(), 300u);
            // Only neighbouring rows are compared; for a consistent comparison, that is enough to
            // show the whole order agrees.
            for (size_t i = 0; i + 1 < rows.Count(); ++i) {
                ASSERT_LE(CompareResultRows(rows.Row(i), rows.CellText(i, column), rows.Row(i + 1),
                                            rows.CellText(i + 1, column), column, ascending),
                          0)
                    << "column " << column << (ascending ? " ascending" : " descending")
                    << " at row " << i << ": " << rows.CellText(i, column) << " / "
                    << rows.CellText(i + 1, column);
            }
        }
    }
}

struct GroupCase {
    const char* name;
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> keysLeft;
};

TEST(ResultRows, RemoveUnpairedKeepsOnlyGroupsOfTwoOrMore) {
    // A row survives only when it sits next to another row of the same group. In "X Y X" the two X
    // rows are not neighbours, so all three rows go.
    const GroupCase cases[] = {
        {"X X Y", {1, 1, 2}, {1, 1}},
        {"X Y Y", {1, 2, 2}, {2, 2}},
        {"single row", {1}, {}},
        {"X X X", {1, 1, 1}, {1, 1, 1}},
        {"empty list", {}, {}},
        {"X Y X", {1, 2, 1}, {}},
        {"X X Y Z Z W", {1, 1, 2, 3, 3, 4}, {1, 1, 3, 3}},
    };
    for (const GroupCase& c : cases) {
        CResultRows rows;
        std::vector<std::string> paths;
        for (size_t i = 0; i < c.keys.size(); ++i)
            paths.push_back(PathOf("C:", std::to_string(i)));
        for (size_t i = 0; i < c.keys.size(); ++i) {
            rows.Append(Record(paths[i], 10), c.keys[i]);
            rows.SetChecked(i, true);
        }
        rows.RemoveUnpaired();
        std::vector<std::uint32_t> left;
        for (size_t i = 0; i < rows.Count(); ++i)
            left.push_back(rows.Row(i).groupKey);
        EXPECT_EQ(left, c.keysLeft) << c.name;
        EXPECT_EQ(rows.Counters().totalCount, c.keysLeft.size()) << c.name;
        // Every row was checked at size 10, so the checked size must be 10 for each row left;
        // removal updates the checked counters too.
        EXPECT_EQ(rows.Counters().checkedSizeOnDisk, 10 * c.keysLeft.size()) << c.name;
    }
}

TEST(ResultRows, SameKeyWithAnotherSizeIsAnotherGroup) {
    CResultRows rows;
    const std::string a = PathOf("C:", "a"), b = PathOf("C:", "b"), c = PathOf("C:", "c");
    // Key 5 with sizes 10, 20 and 20 forms two groups, {a} and {b, c}. The first group gets the
    // shade and the second the plain colour, and RemoveUnpaired drops a.
    rows.Append(Record(a, 10), 5);
    rows.Append(Record(b, 20), 5);
    rows.Append(Record(c, 20), 5);
    rows.ShadeGroups(0x111111, 0xFFFFFF);
    EXPECT_EQ(rows.Row(0).background, 0x111111u);
    EXPECT_EQ(rows.Row(1).background, 0xFFFFFFu);
    EXPECT_EQ(rows.Row(2).background, 0xFFFFFFu);
    rows.RemoveUnpaired();
    ASSERT_EQ(rows.Count(), 2u);
    EXPECT_EQ(rows.FullPath(0), b);
}

TEST(ResultRows, ShadeGroupsAlternatesFromTheFirstGroup) {
    constexpr std::uint32_t kShade = 9342606, kPlain = 0xFFFFFF;
    struct ShadeCase {
        const char* name;
        std::vector<std::uint32_t> keys;
        std::uint64_t size;
        std::vector<std::uint32_t> backgrounds;
    };
    // In the first case the groups alternate: shade, plain, shade. In the second case, a first
    // group with key 0 and size 0 stays plain, so shading starts with the group after it.
    const ShadeCase cases[] = {
        {"X X Y Z Z", {7, 7, 8, 9, 9}, 10, {kShade, kShade, kPlain, kShade, kShade}},
        {"key and size 0 first stays plain", {0, 0, 8}, 0, {kPlain, kPlain, kShade}},
    };
    for (const ShadeCase& c : cases) {
        CResultRows rows;
        std::vector<std::string> paths;
        for (size_t i = 0; i < c.keys.size(); ++i)
            paths.push_back(PathOf("C:", std::to_string(i)));
        for (size_t i = 0; i < c.keys.size(); ++i)
            rows.Append(Record(paths[i], c.size, c.size), c.keys[i]);
        rows.ShadeGroups(kShade, kPlain);
        std::vector<std::uint32_t> backgrounds;
        for (size_t i = 0; i < rows.Count(); ++i)
            backgrounds.push_back(rows.Row(i).background);
        EXPECT_EQ(backgrounds, c.backgrounds) << c.name;
    }
}

}  // namespace
}  // namespace tw
