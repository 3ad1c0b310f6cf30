/*
 * Scales a report-view list's base column widths to its client width through ArrangeColumnWidths,
 * then applies the result column by column.
 */
#include "cleanup/ui/fitted_columns.h"

#include <commctrl.h>

#include "results/column_arrange.h"

namespace tw {

void FitColumns(HWND list, const std::vector<int>& baseWidths) {
    // With no list handle nothing is sized.
    if (!list)
        return;
    RECT client{};
    GetClientRect(list, &client);
    std::vector<int> widths = baseWidths;
    // The arrangement keeps 16 pixels for a scroll bar.
    ArrangeColumnWidths(widths, -1, client.right - client.left);
    for (size_t column = 0; column < widths.size(); ++column)
        ListView_SetColumnWidth(list, static_cast<int>(column), widths[column]);
}

}  // namespace tw
