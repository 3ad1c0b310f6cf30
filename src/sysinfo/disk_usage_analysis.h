#pragma once
// One analysis of a drive as the page runs it on its worker thread: the walk, then the first
// view of the drive's root folder.
#include <memory>
#include <string>

#include "base/operation_progress.h"
#include "platform/file_system.h"
#include "sysinfo/disk_usage_view.h"

namespace tw {

// Walks `root` with `progress` showing the folder being read, then "Сортировка..." while the
// root's rows are put in the order `sortColumn` / `ascending` (see CDiskUsageView::SetOrder).
// Null when cancel was requested: the walk's partial figures are not shown.
std::unique_ptr<CDiskUsageView> RunDiskUsageAnalysis(IFileSystem& files, const std::string& root,
                                                     OperationProgress& progress, int sortColumn,
                                                     bool ascending);

}  // namespace tw
