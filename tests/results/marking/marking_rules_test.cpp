// The marking rules of the result lists: whole-list marks and the selective checking of
// identical files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "results/marking/marking_rules.h"
#include "results/result_rows.h"

namespace tw {
namespace {

// Rows form a group only when they are next to each other and share both size and key.
struct GroupRow {
    std::uint64_t size;
    std::uint32_t groupKey;
};

CResultRows RowsOf(const std::vector<GroupRow>& groups) {
    CResultRows rows;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Each row gets its own path "C:<sep>f<i>", so rows differ in path, and only size and key
        // are set to link them.
        const std::string path = std::string("C:") + kPathSeparator + "f" + std::to_string(i);
        FileRecord row;
        row.path = path;
        row.size = groups[i].size;
        row.sizeOnDisk = groups[i].size;
        rows.Append(row, groups[i].groupKey);
    }
    return rows;
}

TEST(MarkingRules, WholeListMarksSetClearOrFlipEveryState) {
    struct Case {
        WholeListMark mark;
        bool fromChecked;
        bool fromClear;
    };
    // CheckAll gives true from either state, ClearAll gives false from either, and Invert flips
    // the state.
    const Case cases[] = {
        {WholeListMark::kCheckAll, true, true},
        {WholeListMark::kClearAll, false, false},
        {WholeListMark::kInvert, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mark));
        EXPECT_EQ(MarkedState(c.mark, true), c.fromChecked);
        EXPECT_EQ(MarkedState(c.mark, false), c.fromClear);
    }
}

TEST(MarkingRules, SelectiveCheckingChoosesEveryRowAfterTheFirstOfEachGroup) {
    struct Case {
        const char* what;
        std::vector<GroupRow> rows;
        std::vector<size_t> chosen;
    };
    // Tracing the first case: rows 0 to 2 share size 10 and key 7, so 1 and 2 are chosen after the
    // first. Row 3 stands alone. Rows 4 and 5 share size 30 and key 9, so 5 is chosen. The result
    // is {1, 2, 5}.
    const std::vector<Case> cases = {
        {"groups of 3, 1 and 2", {{10, 7}, {10, 7}, {10, 7}, {20, 8}, {30, 9}, {30, 9}}, {1, 2, 5}},
        {"empty list", {}, {}},
        {"one row", {{10, 7}}, {}},
        {"only single rows", {{10, 1}, {20, 2}, {30, 3}}, {}},
        // Equal keys alone or equal sizes alone do not make a group.
        {"same key, other size", {{10, 7}, {11, 7}}, {}},
        {"same size, other key", {{10, 7}, {10, 8}}, {}},
        // A group is a run: the same set met again later starts a new group.
        {"set split by another", {{10, 7}, {20, 8}, {10, 7}, {10, 7}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowsAfterFirstOfGroup(RowsOf(c.rows)), c.chosen);
    }
}

TEST(MarkingRules, SelectiveCheckingOnAListOfOneThousandRowsInPairs) {
    // There are 500 pairs of size 100, each with its own key, so row 2i opens each pair and row
    // 2i+1 is the one chosen.
    std::vector<GroupRow> pairs;
    for (std::uint32_t set = 0; set < 500; ++set)
        pairs.insert(pairs.end(), {{100, set}, {100, set}});
    const std::vector<size_t> chosen = RowsAfterFirstOfGroup(RowsOf(pairs));
    ASSERT_EQ(chosen.size(), 500u);
    for (size_t i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(chosen[i], 2 * i + 1);
}

}  // namespace
}  // namespace tw
