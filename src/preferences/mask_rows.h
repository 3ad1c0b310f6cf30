#pragma once
// The rows of the mask page: one per stored group line that has patterns, and the lines the
// rows are stored back as. Both go through the one reading of a line that the search uses.
#include <string>
#include <vector>

#include "search/mask_groups.h"

namespace tw {

// Lines without any pattern find nothing and are not shown (nor stored back).
std::vector<MaskGroup> MaskRowsOf(const std::vector<std::string>& lines);

std::vector<std::string> MaskLinesOf(const std::vector<MaskGroup>& rows);

}  // namespace tw
