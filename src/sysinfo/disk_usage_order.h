#pragma once
// The order of the rows of one folder of the disk-usage list: a strict total order for every
// column and direction, so any sort gives one well-defined result.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "sysinfo/disk_usage_tree.h"

namespace tw {

enum UsageColumn : int {
    kUsageName = 0,
    kUsageSize,
    kUsageShare,
    kUsageSizeOnDisk,
    kUsageSlack,
    kUsageType,
    kUsageColumnCount
};

// The ".." row, which leads back to the parent folder; never an entry of a tree.
inline constexpr EntryIndex kUpRow = kNoEntry - 1;

// The type name shown for an entry (the shell's, on Windows); empty where there is none.
using UsageTypeNames = std::function<std::string_view(EntryIndex)>;

struct UsageOrder {
    int column = kUsageName;
    bool ascending = true;
};

// < 0 when `a` goes above `b`, > 0 when below; 0 only for the same row.
// - ".." goes first in every order.
// - Name: folders (and links to folders) before files when ascending, after them when descending;
// then names by
//   their leading number when either has one, else without regard to case.
// - Size, share, size on disk, slack: by the figure (share by the size on disk it comes from).
// - Type: by the text rule of the names; an empty type goes last in both directions.
// Rows that tie on the column go by name ascending, then by their place in the tree.
int CompareUsageRows(const DiskUsageTree& tree, EntryIndex a, EntryIndex b, UsageOrder order,
                     const UsageTypeNames& types = {});

// Sorts the rows of one folder; O(n log n), each row's keys read once.
void SortUsageRows(const DiskUsageTree& tree, std::vector<EntryIndex>& rows, UsageOrder order,
                   const UsageTypeNames& types = {});

}  // namespace tw
