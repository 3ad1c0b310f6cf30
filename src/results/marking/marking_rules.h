#pragma once
// Which rows the marking commands of a result list check or clear. The rules decide; the list
// applies them, so its counters follow every change.
#include <cstddef>
#include <vector>

#include "results/result_rows.h"

namespace tw {

// The commands that set every check box of a list at once.
enum class WholeListMark { kCheckAll, kClearAll, kInvert };

// The state a row's check box gets from `mark` when it is `checked` now.
bool MarkedState(WholeListMark mark, bool checked);

// Selective checking of identical files: every row after the first of each group (a run of
// consecutive rows with equal size and group key), in order. Single rows are never chosen.
std::vector<size_t> RowsAfterFirstOfGroup(const CResultRows& rows);

}  // namespace tw
