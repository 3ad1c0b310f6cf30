/*
 * Holds the marking rules. MarkedState maps a whole-list command onto a row's current check state,
 * and RowsAfterFirstOfGroup compares each row with the one before it.
 */
#include "results/marking/marking_rules.h"

namespace tw {

bool MarkedState(WholeListMark mark, bool checked) {
    switch (mark) {
        case WholeListMark::kCheckAll:
            return true;
        case WholeListMark::kClearAll:
            return false;
        case WholeListMark::kInvert:
            return !checked;
    }
    // Keeps the current state for a value outside the three enumerators.
    return checked;
}

std::vector<size_t> RowsAfterFirstOfGroup(const CResultRows& rows) {
    std::vector<size_t> chosen;
    // Starts at 1 because row 0 has no predecessor. For example, size and key pairs (5,1), (5,1),
    // (5,2) choose only row 1. An empty or one-row list chooses nothing.
    for (size_t row = 1; row < rows.Count(); ++row) {
        const RowInfo& previous = rows.Row(row - 1);
        const RowInfo& current = rows.Row(row);
        if (current.size == previous.size && current.groupKey == previous.groupKey)
            chosen.push_back(row);
    }
    return chosen;
}

}  // namespace tw
