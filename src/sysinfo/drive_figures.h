#pragma once
// The texts of the drive fields of the system-information page.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/volumes.h"

namespace tw {

// What a field shows when the volume cannot report its figures.
inline constexpr const char* kNoFigure = "—";

struct DriveFieldTexts {
    std::string usedBytes, usedShort;
    std::string freeBytes, freeShort;
    std::string totalBytes, totalShort;
    std::string sectorsPerCluster;
    std::string bytesPerSector;
    std::string clusterCount;
    std::string minimumFileSize;  // one cluster: "4096 bytes"
};

// Figures the system did not report, or that contradict each other, show kNoFigure.
DriveFieldTexts MakeDriveFieldTexts(const std::optional<VolumeSpace>& space,
                                    const std::optional<VolumeGeometry>& geometry);

// The space as reported, or nothing when the volume reported none or more free bytes than it
// holds.
std::optional<VolumeSpace> CheckedSpace(const std::optional<VolumeSpace>& space);

// Bytes in one cluster; 0 when the geometry is unknown or empty.
std::uint64_t ClusterSize(const std::optional<VolumeGeometry>& geometry);

// The number of clusters of the volume, derived from its 64-bit total: the system's own 32-bit
// count stops at its largest value on volumes of 2^32 clusters or more. Nothing when unknown.
std::optional<std::uint64_t> ClusterCount(const std::optional<VolumeSpace>& space,
                                          const std::optional<VolumeGeometry>& geometry);

}  // namespace tw
