#pragma once
// The cleanup lists' columns fill the list's width in the proportions they were made with; the
// header sorts nothing.
#include <windows.h>

#include <vector>

namespace tw {

// Sets the columns of the report-view `list` to `baseWidths` scaled to its client width.
void FitColumns(HWND list, const std::vector<int>& baseWidths);

}  // namespace tw
