#pragma once
// The order of a result list sorted by one column.
#include <cstdint>
#include <string_view>

#include "results/row_info.h"

namespace tw {

// The integer a text starts with: leading blanks skipped, an optional sign, then the digits up
// to the first other character; 0 without digits. Saturates instead of overflowing.
std::int64_t LeadingInteger(std::string_view text);

// A text cell prepared for the text rule, so that a sort reads each text only once.
struct TextSortKey {
    std::int64_t number = 0;
    std::string_view text;
};
TextSortKey MakeTextSortKey(std::string_view text);

// The text rule: an empty text goes last in both directions; a non-zero leading integer on
// either side decides by number; otherwise the texts decide without regard to case.
// < 0 when `a` goes nearer the top, > 0 when `b` does, 0 when they are equal.
int CompareTextKeys(const TextSortKey& a, const TextSortKey& b, bool ascending);

// Compares two rows by `column` (ResultColumn) given each row's text in that column:
// sizes by RowInfo, dates by the "dd.mm.yyyy" text (not a date = earliest), the name column
// folders first when ascending, and the text rule for names, paths and types.
int CompareResultRows(const RowInfo& a, std::string_view textA, const RowInfo& b,
                      std::string_view textB, int column, bool ascending);

}  // namespace tw
