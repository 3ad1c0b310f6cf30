/*
 * Turns the volume's reported space and geometry into the texts of the drive fields. CheckedSpace
 * drops space figures that contradict each other, ClusterSize and ClusterCount derive the cluster
 * figures, and MakeDriveFieldTexts formats each one or shows kNoFigure where a figure is missing.
 */
#include "sysinfo/drive_figures.h"

#include "sysinfo/size_texts.h"

namespace tw {

std::optional<VolumeSpace> CheckedSpace(const std::optional<VolumeSpace>& space) {
    // More free bytes than total bytes would make the used figure underflow, so such a report
    // counts as none.
    if (!space || space->freeBytes > space->totalBytes)
        return std::nullopt;
    return space;
}

std::uint64_t ClusterSize(const std::optional<VolumeGeometry>& geometry) {
    if (!geometry)
        return 0;
    // Widened to 64 bits before multiplying.
    return static_cast<std::uint64_t>(geometry->sectorsPerCluster) * geometry->bytesPerSector;
}

std::optional<std::uint64_t> ClusterCount(const std::optional<VolumeSpace>& space,
                                          const std::optional<VolumeGeometry>& geometry) {
    const std::uint64_t clusterSize = ClusterSize(geometry);
    if (!space || clusterSize == 0)
        return std::nullopt;
    // The derived count, unless the system's own is larger and so not saturated.
    const std::uint64_t derived = space->totalBytes / clusterSize;
    // For example, 4096-byte clusters and 2^45 bytes give 2^33 clusters, more than a 32-bit count
    // can hold, so the derived figure wins; otherwise the system's count is kept.
    return derived > geometry->totalClusters ? derived : geometry->totalClusters;
}

DriveFieldTexts MakeDriveFieldTexts(const std::optional<VolumeSpace>& reportedSpace,
                                    const std::optional<VolumeGeometry>& geometry) {
    DriveFieldTexts texts;
    auto pair = [](std::string& bytes, std::string& shortForm, std::optional<std::uint64_t> v) {
        bytes = v ? FormatGroupedBytes(*v) : kNoFigure;
        shortForm = v ? FormatShortSize(*v) : kNoFigure;
    };
    const std::optional<VolumeSpace> space = CheckedSpace(reportedSpace);
    std::optional<std::uint64_t> used, free, total;
    if (space) {
        // Cannot underflow, because CheckedSpace rejected free above total.
        used = space->totalBytes - space->freeBytes;
        free = space->freeBytes;
        total = space->totalBytes;
    }
    pair(texts.usedBytes, texts.usedShort, used);
    pair(texts.freeBytes, texts.freeShort, free);
    pair(texts.totalBytes, texts.totalShort, total);

    const std::uint64_t clusterSize = ClusterSize(geometry);
    // A zero cluster size means the geometry is missing or empty, so all three geometry fields
    // show kNoFigure together.
    if (clusterSize != 0) {
        texts.sectorsPerCluster = std::to_string(geometry->sectorsPerCluster);
        texts.bytesPerSector = std::to_string(geometry->bytesPerSector);
        texts.minimumFileSize = std::to_string(clusterSize) + " bytes";
    } else {
        texts.sectorsPerCluster = texts.bytesPerSector = texts.minimumFileSize = kNoFigure;
    }
    // Uses the checked space, so contradictory figures give no cluster count either.
    const auto clusters = ClusterCount(space, geometry);
    texts.clusterCount = clusters ? std::to_string(*clusters) : kNoFigure;
    return texts;
}

}  // namespace tw
