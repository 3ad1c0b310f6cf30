/*
 * Tests the criteria helpers that run before a search. RebuildActivePatterns turns each mask group
 * into its list of active patterns. UnitMultiplier, SizeUnitText and LimitInBytes turn a size
 * limit and its unit into bytes. The Normalize functions switch off zero size limits and put size
 * and date bounds in order. The last test checks the default values of the criteria structs and of
 * SearchRequest.
 */
#include <gtest/gtest.h>

#include "search/criteria.h"

namespace tw {
namespace {

using Items = std::vector<std::string>;

// Runs RebuildActivePatterns on a fresh MaskCriteria holding only `groups`, so the result depends
// on those groups alone.
Items ActiveOf(const Items& groups) {
    MaskCriteria mask;
    mask.groups = groups;
    RebuildActivePatterns(mask);
    return mask.activePatterns;
}

TEST(Criteria, OnOffMarkOfAGroup) {
    EXPECT_EQ(ActiveOf({"Temp\t*.tmp;=off"}), Items{});
    EXPECT_EQ(ActiveOf({"Temp\t*.tmp;=on"}), Items{"*.tmp"});
    EXPECT_EQ(ActiveOf({"Temp\t*.tmp"}), Items{"*.tmp"});
    // Only the exact lower-case mark switches a group off; "=OFF" is merely dropped.
    EXPECT_EQ(ActiveOf({"Archive\t*.zip;*.rar;=OFF"}), (Items{"*.rar", "*.zip"}));
    // A mark in any other case, such as "=On" or "=oN", is dropped like "=OFF" and leaves the
    // group on.
    EXPECT_EQ(ActiveOf({"Mixed\t*.a;=On;=oN"}), Items{"*.a"});
}

TEST(Criteria, PatternsAreSplitTrimmedAndSortedAcrossGroups) {
    const Items groups = {
        "One\t*.tmp; *.OLD ;;~*.*",
        "Two\t\"a;b.*\";*.bak",
        "Off\t*.zzz;=off",
        "NoTab*.x",
    };
    // Patterns are split on ';' and trimmed, and empty ones are dropped. A quoted pattern keeps
    // its ';'. A string with no tab is taken whole as a pattern. The result is sorted without
    // regard to case, so "*.OLD" lies between "*.bak" and "*.tmp", and "~*.*" comes last.
    EXPECT_EQ(ActiveOf(groups), (Items{"*.bak", "*.OLD", "*.tmp", "a;b.*", "NoTab*.x", "~*.*"}));
}

TEST(Criteria, RebuildReplacesThePreviousPatterns) {
    MaskCriteria mask;
    // The stale entry shows that the rebuild clears activePatterns before it fills the list,
    // rather than appending to it.
    mask.activePatterns = {"stale"};
    mask.groups = {"G\t*.new"};
    RebuildActivePatterns(mask);
    EXPECT_EQ(mask.activePatterns, Items{"*.new"});
}

TEST(Criteria, SizeUnits) {
    struct Case {
        int32_t unit;
        int64_t multiplier;
        const char* text;
    };
    // Units 0 to 3 scale by 1, 1,024, 1,024,000 and 1,024,000,000. An index out of range, above or
    // below, gives a multiplier of 1 and empty text.
    const Case cases[] = {
        {0, 1, "байт"},        {1, 1024, "КБ"}, {2, 1024000, "МБ"},
        {3, 1024000000, "ГБ"}, {4, 1, ""},      {-1, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitMultiplier(c.unit), c.multiplier) << c.unit;
        EXPECT_STREQ(SizeUnitText(c.unit), c.text) << c.unit;
    }
    // 5 in unit 2 is 5 × 1,024,000 = 5,120,000 bytes.
    EXPECT_EQ(LimitInBytes(5, 2), 5120000);
    // Widened before multiplying: no 32-bit overflow.
    EXPECT_EQ(LimitInBytes(2000000000, 3), 2048000000000000000LL);
    // A negative limit stays negative: -3 × 1,024 = -3,072.
    EXPECT_EQ(LimitInBytes(-3, 1), -3072);
}

TEST(Criteria, SizeLimitsAreSwitchedOffAndOrdered) {
    struct Case {
        bool useLower;
        int32_t lower;
        bool useUpper;
        int32_t upper;
        bool expectUseLower;
        int32_t expectLower;
        bool expectUseUpper;
        int32_t expectUpper;
    };
    // Each row gives the input flags and limits and then the expected result. A limit of zero
    // switches its bound off. The two limits are swapped only when both are in force and the lower
    // one is greater than the upper one.
    const Case cases[] = {
        {true, 10, true, 5, true, 5, true, 10},
        {true, 0, true, 5, false, 0, true, 5},
        {true, 5, true, 0, true, 5, false, 0},
        {true, 10, false, 5, true, 10, false, 5},  // upper not in force: nothing exchanged
        {true, -1, true, -7, true, -7, true, -1},  // signed comparison
        {true, 3, true, -2, true, -2, true, 3},
        {false, 0, false, 0, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SizeCriteria size;
        size.useGreaterThan = c.useLower;
        size.greaterThan = c.lower;
        size.useLessThan = c.useUpper;
        size.lessThan = c.upper;
        NormalizeSizeCriteria(size);
        EXPECT_EQ(size.useGreaterThan, c.expectUseLower);
        EXPECT_EQ(size.greaterThan, c.expectLower);
        EXPECT_EQ(size.useLessThan, c.expectUseUpper);
        EXPECT_EQ(size.lessThan, c.expectUpper);

        // Duplicate criteria use the same rule on their own fields, so one table checks both
        // normalizers.
        DuplicateCriteria duplicates;
        duplicates.useSizeAtLeast = c.useLower;
        duplicates.sizeAtLeast = c.lower;
        duplicates.useSizeAtMost = c.useUpper;
        duplicates.sizeAtMost = c.upper;
        NormalizeDuplicateCriteria(duplicates);
        EXPECT_EQ(duplicates.useSizeAtLeast, c.expectUseLower);
        EXPECT_EQ(duplicates.sizeAtLeast, c.expectLower);
        EXPECT_EQ(duplicates.useSizeAtMost, c.expectUseUpper);
        EXPECT_EQ(duplicates.sizeAtMost, c.expectUpper);
    }
}

TEST(Criteria, DateRangeIsOrdered) {
    DateCriteria date;
    date.from = 2000;
    date.to = 1000;
    NormalizeDateCriteria(date);
    EXPECT_EQ(date.from, 1000);
    EXPECT_EQ(date.to, 2000);
    // A second call on an ordered range changes nothing.
    NormalizeDateCriteria(date);
    EXPECT_EQ(date.from, 1000);
}

// NormalizeFindCriteria applies the size rule and the date rule together: both the 9/2 limits and
// the 50/-50 dates come out swapped.
TEST(Criteria, FindCriteriaGetBothRules) {
    FindCriteria find;
    find.useGreaterThan = true;
    find.greaterThan = 9;
    find.useLessThan = true;
    find.lessThan = 2;
    find.from = 50;
    find.to = -50;
    NormalizeFindCriteria(find);
    EXPECT_EQ(find.greaterThan, 2);
    EXPECT_EQ(find.lessThan, 9);
    EXPECT_EQ(find.from, -50);
    EXPECT_EQ(find.to, 50);
}

// Duplicate sizes default to unit 0 and plain sizes to unit 1. A new SearchRequest has every kind
// of search switched off.
TEST(Criteria, Defaults) {
    EXPECT_EQ(DuplicateCriteria{}.sizeUnit, 0);
    EXPECT_TRUE(DuplicateCriteria{}.compareFiles);
    EXPECT_EQ(SizeCriteria{}.sizeUnit, 1);
    EXPECT_TRUE(SizeCriteria{}.findEmptyFiles);
    EXPECT_EQ(DateCriteria{}.months, 1);
    const SearchRequest request;
    EXPECT_FALSE(request.findDuplicates || request.findByMask || request.findByDate ||
                 request.findBySize || request.findImages);
}

}  // namespace
}  // namespace tw
