#pragma once
// The texts of the disk-usage list's cells.
#include <cstddef>
#include <string>
#include <string_view>

#include "sysinfo/disk_usage_view.h"

namespace tw {

// The text of `row` in `column` (UsageColumn): the name, the three sizes as the lists write
// them (three decimals), the share as "42%", and `typeName` in the type column. The ".." row
// has only its name.
std::string UsageCellText(const CDiskUsageView& view, std::size_t row, int column,
                          std::string_view typeName);

}  // namespace tw
