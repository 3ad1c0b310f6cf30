/*
 * Rescales the non-fixed column widths of a list header so they fill its width.
 */
#include "results/column_arrange.h"

#include <cstddef>
#include <cstdint>

namespace tw {

void ArrangeColumnWidths(std::vector<int>& widths, int fixedColumn, int headerWidth) {
    const bool hasFixed = fixedColumn >= 0 && fixedColumn < static_cast<int>(widths.size());
    std::int64_t available = static_cast<std::int64_t>(headerWidth) - 16;
    if (hasFixed)
        available -= widths[static_cast<std::size_t>(fixedColumn)];
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (static_cast<int>(i) != fixedColumn || !hasFixed)
            sum += widths[i];
    if (sum <= 0 || sum == available || available < 0)
        return;
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (static_cast<int>(i) != fixedColumn || !hasFixed)
            widths[i] = static_cast<int>(available * widths[i] / sum);
}

}  // namespace tw
