/*
 * Tests the find options of the command line. ReadFindArgument reads one option at an index into
 * FindArguments, and CompleteFindArguments checks the whole set and joins the folders into the
 * where-field. Parse chains the two the way the scanner does, stopping at the first option not
 * read. Good cases check the resulting criteria; bad ones check for a failure with a non-empty
 * message, and that an option outside the set is left untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/find_arguments.h"

namespace tw {
namespace {

// Reads every option as tidewrack-scan does and completes the criteria over one folder.
struct Parsed {
    FindArguments find;
    std::string error;
    bool good = true;
};

Parsed Parse(const std::vector<std::string>& arguments,
             const std::vector<std::string>& folders = {"C:\\data\\"}) {
    Parsed parsed;
    // The index goes to ReadFindArgument on each pass, so an option can also take its value. Any
    // result other than kRead ends parsing as a failure, including kNotFind.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const FindArgument read = ReadFindArgument(arguments, i, parsed.find, parsed.error);
        if (read != FindArgument::kRead) {
            parsed.good = false;
            return parsed;
        }
    }
    // Completion runs only once every option has been read, so it sees the set as a whole; the
    // where-field is built here from the folders.
    parsed.good = CompleteFindArguments(parsed.find, folders, parsed.error);
    return parsed;
}

TEST(FindArguments, OptionsBecomeTheCriteriaTheDialogWouldGive) {
    Parsed names = Parse({"--find-name", "*.tmp;*.bak"});
    ASSERT_TRUE(names.good) << names.error;
    EXPECT_EQ(names.find.criteria.nameMask, "*.tmp;*.bak");
    EXPECT_TRUE(names.find.criteria.nameActive);
    EXPECT_FALSE(names.find.criteria.sizeActive || names.find.criteria.dateActive ||
                 names.find.criteria.duplicateActive);
    EXPECT_EQ(names.find.criteria.where, "C:\\data\\");

    // Limits the wrong way round are exchanged, as OK in the dialog does; they are bytes.
    Parsed sizes = Parse({"--find-larger", "20000", "--find-smaller", "100"});
    ASSERT_TRUE(sizes.good) << sizes.error;
    EXPECT_EQ(sizes.find.criteria.greaterThan, 100);
    EXPECT_EQ(sizes.find.criteria.lessThan, 20000);
    EXPECT_EQ(sizes.find.criteria.sizeUnit, 0);
    EXPECT_TRUE(sizes.find.criteria.sizeActive);

    Parsed days = Parse({"--find-days", "7", "--find-time", "modified"});
    ASSERT_TRUE(days.good) << days.error;
    EXPECT_TRUE(days.find.criteria.lastDays);
    EXPECT_EQ(days.find.criteria.days, 7);
    EXPECT_EQ(days.find.criteria.timeKind, kLastWriteTime);
    EXPECT_TRUE(days.find.criteria.dateActive);

    Parsed months = Parse({"--find-months", "3", "--find-time", "accessed"});
    ASSERT_TRUE(months.good) << months.error;
    EXPECT_TRUE(months.find.criteria.lastMonths);
    EXPECT_EQ(months.find.criteria.timeKind, kLastAccessTime);

    Parsed copies = Parse({"--find-copies-of", "C:\\a.doc"}, {"C:\\one\\", "D:\\two;three\\"});
    ASSERT_TRUE(copies.good) << copies.error;
    EXPECT_TRUE(copies.find.criteria.duplicateActive);
    EXPECT_EQ(copies.find.criteria.duplicateOf, "C:\\a.doc");
    // A folder holding the separator is quoted so the where-field splits as given.
    EXPECT_EQ(copies.find.criteria.where, "C:\\one\\;\"D:\\two;three\\\"");
}

TEST(FindArguments, BadOrClashingOptionsAreRefusedWithAMessage) {
    // In order, the rows fail for these reasons: a missing value; a negative size; a size with a
    // suffix; a size out of range; days and months together; a time kind without a date choice; an
    // unknown time kind; copies-of with a size limit; an unknown find option.
    const std::vector<std::vector<std::string>> cases = {
        {"--find-name"},
        {"--find-larger", "-1"},
        {"--find-larger", "12kb"},
        {"--find-smaller", "3000000000"},
        {"--find-days", "7", "--find-months", "1"},
        {"--find-time", "modified"},
        {"--find-days", "7", "--find-time", "changed"},
        {"--find-copies-of", "C:\\a.doc", "--find-larger", "10"},
        {"--find-everything", "1"},
    };
    for (const auto& arguments : cases) {
        const Parsed parsed = Parse(arguments);
        EXPECT_FALSE(parsed.good) << arguments.front();
        EXPECT_FALSE(parsed.error.empty()) << arguments.front();
    }
    // An option outside the find set returns kNotFind, leaves the index at 0 and does not mark the
    // arguments as given.
    std::size_t at = 0;
    FindArguments find;
    std::string error;
    const std::vector<std::string> other = {"--mask"};
    EXPECT_EQ(ReadFindArgument(other, at, find, error), FindArgument::kNotFind);
    EXPECT_EQ(at, 0u);
    EXPECT_FALSE(find.given);
}

}  // namespace
}  // namespace tw
