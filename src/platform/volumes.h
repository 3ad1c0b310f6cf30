#pragma once
// Space and geometry of a volume, and the fixed drives of the system.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct VolumeSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;  // all free bytes, not only those the caller may use
};

struct VolumeGeometry {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    // As the system reports it: a 32-bit count that stops at its largest value on big volumes.
    std::uint32_t totalClusters = 0;
};

// Nothing when the volume cannot report it (a drive that is not ready, a vanished root).
std::optional<VolumeSpace> ReadVolumeSpace(const std::string& root);
std::optional<VolumeGeometry> ReadVolumeGeometry(const std::string& root);

// The roots of the fixed drives ("C:\") on Windows; "/" elsewhere.
std::vector<std::string> FixedDriveRoots();

}  // namespace tw
