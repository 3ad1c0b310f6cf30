#pragma once
// The text form of a disk-usage analysis, for scripts (tidewrack-scan --usage).
#include <string>

#include "sysinfo/disk_usage_tree.h"

namespace tw {

// One line per entry, the top folder first and then, depth first, the entries of each folder
// down to `depth` levels below it, each folder's entries largest first (by size on disk):
//   usage<TAB>path<TAB>size<TAB>sizeOnDisk<TAB>slack<TAB>share
// with sizes in bytes and the share in per cent of the first line's size on disk, one decimal.
// The last line is total<TAB>entries: every file and folder below the top folder.
std::string FormatUsageReport(const DiskUsageTree& tree, unsigned depth);

}  // namespace tw
