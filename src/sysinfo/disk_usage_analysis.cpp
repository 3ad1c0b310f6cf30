/*
 * Runs the scan, clears the progress line, then builds and orders the view, checking for cancel
 * after each of the two steps, so a cancelled run returns null and drops its tree.
 */
#include "sysinfo/disk_usage_analysis.h"

#include "sysinfo/disk_usage_scan.h"
#include "sysinfo/disk_usage_texts.h"

namespace tw {

std::unique_ptr<CDiskUsageView> RunDiskUsageAnalysis(IFileSystem& files, const std::string& root,
                                                     OperationProgress& progress, int sortColumn,
                                                     bool ascending) {
    DiskUsageTree tree = ScanDiskUsage(files, root, &progress);
    progress.SetLine2("");
    if (progress.CancelRequested()) {
        return nullptr;
    }
    progress.SetLine2(texts::kUsageSorting);
    auto view = std::make_unique<CDiskUsageView>(std::move(tree));
    view->SetOrder(sortColumn, ascending);
    if (progress.CancelRequested()) {
        return nullptr;
    }
    return view;
}

}  // namespace tw
