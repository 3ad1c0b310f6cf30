// The order of a sorted result list: one table of row pairs per rule.
#include <gtest/gtest.h>

#include <string>

#include "results/calendar_date.h"
#include "results/compare_rows.h"

namespace tw {
namespace {

struct CompareCase {
    const char* name;
    int column;
    bool ascending;
    std::string textA;
    std::string textB;
    int expected;  // sign: <0 A first, >0 B first, 0 equal
    std::uint64_t sizeA = 0, sizeB = 0;
    std::uint8_t attributesA = 0, attributesB = 0;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(CompareResultRows, FollowsTheRuleOfEachColumn) {
    const CompareCase cases[] = {
        // The text rule: leading integers, then the text without regard to case.
        {"integer 0 before integer 2", kColumnPath, true, "abc", "2abc", -1},
        {"descending larger integer first", kColumnPath, false, "abc", "2abc", 1},
        {"empty last ascending", kColumnPath, true, "", "abc", 1},
        {"empty last descending", kColumnPath, false, "", "2abc", 1},
        {"both empty equal", kColumnType, true, "", "", 0},
        {"equal integers are equal whatever follows", kColumnType, true, "10 b", "10 a", 0},
        {"integers compare as numbers", kColumnType, true, "9z", "10a", -1},
        {"blanks and sign before the digits", kColumnType, true, "  -3x", "1x", -1},
        {"a zero integer on both sides leaves it to the text", kColumnType, true, "0b", "0a", 1},
        {"case does not matter", kColumnPath, true, "ABC", "abd", -1},
        {"case-only difference is equal", kColumnPath, true, "Abc", "aBC", 0},
        {"cyrillic without case", kColumnPath, true, "Ёлка", "ель", 1},
        {"text descending", kColumnPath, false, "abc", "abd", 1},
        {"underscore before letters, as when folded to lower case", kColumnPath, true, "_x", "Ax",
         -1},
        {"the same letters then cyrillic", kColumnPath, true, "abЁ", "ABе", 1},
        {"a text before its own continuation", kColumnType, true, "ab", "ABc", -1},
        {"huge integers saturate instead of overflowing", kColumnPath, true,
         "99999999999999999999999", "5", 1},
        // The name column: folders first when ascending, files first when descending.
        {"folder before file", kColumnName, true, "zzz", "aaa", -1, 0, 0, 0x10, 0},
        {"file before folder descending", kColumnName, false, "zzz", "aaa", 1, 0, 0, 0x10, 0},
        {"two folders by text", kColumnName, true, "b", "a", 1, 0, 0, 0x10, 0x10},
        {"two files by integer", kColumnName, true, "10.txt", "9.txt", 1},
        // Sizes by RowInfo, never by text.
        {"size ascending", kColumnSize, true, "9 KB", "1 MB", -1, 9, 1000},
        {"size descending", kColumnSize, false, "", "", 1, 9, 1000},
        {"equal sizes", kColumnSizeOnDisk, true, "x", "y", 0, 4096, 4096},
        // Dates: day, month, year as written; not a date is the earliest.
        {"earlier year first", kColumnCreated, true, "31.12.2001", "01.01.2002", -1},
        {"month before day", kColumnOpened, true, "02.01.2002", "01.02.2002", -1},
        {"later date first descending", kColumnChanged, false, "02.01.2002", "01.02.2002", 1},
        {"empty date is the earliest", kColumnChanged, true, "", "01.01.1980", -1},
        {"empty date last descending", kColumnChanged, false, "", "01.01.1980", 1},
        {"equal dates", kColumnCreated, true, "05.03.2002", "05.03.2002", 0},
    };
    for (const CompareCase& c : cases) {
        RowInfo a, b;
        a.size = a.sizeOnDisk = c.sizeA;
        b.size = b.sizeOnDisk = c.sizeB;
        a.attributes = c.attributesA;
        b.attributes = c.attributesB;
        EXPECT_EQ(Sign(CompareResultRows(a, c.textA, b, c.textB, c.column, c.ascending)),
                  c.expected)
            << c.name;
        // The order is antisymmetric: swapping the rows swaps the answer.
        EXPECT_EQ(Sign(CompareResultRows(b, c.textB, a, c.textA, c.column, c.ascending)),
                  -c.expected)
            << c.name << " (swapped)";
    }
}

TEST(CalendarDate, WritesAndReadsDayMonthYear) {
    constexpr std::int64_t kDay = 864000000000LL;
    // 2002-03-05 00:00 UTC: 11,751 days after 1970-01-01, which is 134,774 days after 1601.
    const FileTime march5th2002 = static_cast<FileTime>((134774LL + 11751) * kDay);
    EXPECT_EQ(DateText(LocalDateOf(march5th2002, 0)), "05.03.2002");
    // Local time one hour behind UTC moves just after midnight to the day before.
    EXPECT_EQ(DateText(LocalDateOf(march5th2002 + kDay / 48, -kDay / 24)), "04.03.2002");
    EXPECT_EQ(DateText(LocalDateOf(0, 0)), "");
    EXPECT_EQ(DateText(LocalDateOf(static_cast<FileTime>(kDay) * 365 * 400 + kDay * 97, 0)),
              "01.01.2001");
    for (PackedDate date : {PackDate(1980, 1, 1), PackDate(2026, 12, 31), PackDate(2000, 2, 29)})
        EXPECT_EQ(ParseDateText(DateText(date)), date);
    EXPECT_EQ(ParseDateText("1.2.1999"), PackDate(1999, 2, 1));
    for (const char* notADate : {"", "abc", "05.03.", "05-03-2002", "05.13.2002", "05.03.2002x"})
        EXPECT_EQ(ParseDateText(notADate), 0u) << notADate;
}

}  // namespace
}  // namespace tw
