#pragma once
// How a list header shares its width among its columns.
#include <vector>

namespace tw {

// Spreads the columns other than `fixedColumn` (-1 for none) over the header width minus 16
// pixels minus the fixed column's width, keeping their proportions (integer arithmetic). Leaves
// the widths alone when they already fill that space or have no width to scale.
void ArrangeColumnWidths(std::vector<int>& widths, int fixedColumn, int headerWidth);

}  // namespace tw
