#pragma once
// The disk-usage walk: reads a folder and everything below it once into a DiskUsageTree.
#include <string>

#include "base/operation_progress.h"
#include "platform/file_system.h"
#include "sysinfo/disk_usage_tree.h"

namespace tw {

// Walks `folder` (a full path, with or without a trailing separator) depth first with a stack of
// its own, so any depth is fine. Every entry counts, names starting with "." too; links
// (junctions, symbolic links, mount points) are entries of size 0 and are never entered. A
// file's size on disk is its size rounded up to whole clusters; a file marked compressed or not
// local takes what the volume reports as its stored size. A file with several names counts its
// bytes at the first name met when the listing tells which file a name belongs to; later names
// show 0. A folder that cannot be listed counts as empty.
//
// `progress` may be null. When given, its second line shows the folder being read, and a
// cancel request is seen at the next entry: the walk stops and the tree is marked incomplete.
DiskUsageTree ScanDiskUsage(IFileSystem& files, const std::string& folder,
                            OperationProgress* progress);

}  // namespace tw
