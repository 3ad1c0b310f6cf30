/*
 * Compresses the files of checked rows one at a time. It hands each compressed row, with its new
 * size on disk, to the report and moves the progress one step per target. The cluster size is
 * cached across targets and asked for again only when the path's first three characters change.
 */
#include "results/operations/compress_rows.h"

#include "base/size_on_disk.h"

namespace tw {
namespace {

// The volume root a path starts with ("C:\"): the cluster size is asked once per root.
std::string RootOf(const std::string& path) {
    // A path shorter than three characters is its own root.
    return path.substr(0, 3);
}

}  // namespace

void CompressTargets(const std::vector<CheckedRow>& targets, IFileSystem& files,
                     IFileOperations& operations, IOperationReport<CompressedRow>& report) {
    OperationProgress& progress = report.Progress();
    std::string cachedRoot;
    std::uint64_t cachedCluster = 0;
    bool haveRoot = false;
    for (const CheckedRow& target : targets) {
        progress.SetLine2(target.path);
        std::uint32_t attributes = 0;
        const bool known = operations.GetAttributes(target.path, attributes);
        // Attributes that cannot be read count as neither read-only nor a file, so such a target
        // only advances the progress.
        const bool readOnly = known && (attributes & kAttrReadOnly);
        if (readOnly)
            operations.SetAttributes(target.path,
                                     attributes & ~static_cast<std::uint32_t>(kAttrReadOnly));
        // Short-circuit evaluation means Compress is only called for known attributes of something
        // that is neither a folder nor a reparse point.
        if (known && !(attributes & (kAttrDirectory | kAttrReparsePoint)) &&
            operations.Compress(target.path) == kCompressDone) {
            std::uint64_t compressed = 0;
            // Falls back to the plain size, and then to 0, when the compressed size cannot be
            // read.
            if (!files.GetCompressedSize(target.path, compressed)) {
                DirEntry info;
                compressed = files.GetInfo(target.path, info) ? info.size : 0;
            }
            const std::string root = RootOf(target.path);
            if (!haveRoot || root != cachedRoot) {
                VolumeInfo volume;
                // A failed volume query caches a cluster size of 0 for that root until the root
                // changes.
                cachedCluster = files.GetVolumeInfo(root, volume) ? volume.clusterSize : 0;
                cachedRoot = root;
                haveRoot = true;
            }
            report.HandOver({target.row, SizeOnDisk(compressed, cachedCluster)});
        }
        // The original attributes go back whether or not compression succeeded.
        if (readOnly)
            operations.SetAttributes(target.path, attributes);
        progress.Advance();
        if (progress.CancelRequested())
            break;
    }
}

}  // namespace tw
