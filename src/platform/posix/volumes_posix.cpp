// POSIX side of the volume figures: statvfs. A POSIX volume has allocation units but no sectors
// the program can ask for; the unit is told as 512-byte sectors where it is a multiple of them.
#include <sys/statvfs.h>

#include <limits>

#include "platform/volumes.h"

namespace tw {
namespace {

std::optional<struct statvfs> Stat(const std::string& root) {
    struct statvfs figures {};
    if (statvfs(root.c_str(), &figures) != 0 || figures.f_frsize == 0)
        return std::nullopt;
    return figures;
}

}  // namespace

std::optional<VolumeSpace> ReadVolumeSpace(const std::string& root) {
    const auto figures = Stat(root);
    if (!figures)
        return std::nullopt;
    VolumeSpace space;
    space.totalBytes = static_cast<std::uint64_t>(figures->f_blocks) * figures->f_frsize;
    space.freeBytes = static_cast<std::uint64_t>(figures->f_bfree) * figures->f_frsize;
    return space;
}

std::optional<VolumeGeometry> ReadVolumeGeometry(const std::string& root) {
    const auto figures = Stat(root);
    if (!figures)
        return std::nullopt;
    constexpr std::uint64_t kSector = 512;
    const std::uint64_t unit = figures->f_frsize;
    VolumeGeometry geometry;
    geometry.bytesPerSector = static_cast<std::uint32_t>(unit % kSector == 0 ? kSector : unit);
    geometry.sectorsPerCluster = static_cast<std::uint32_t>(unit / geometry.bytesPerSector);
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    geometry.totalClusters = static_cast<std::uint32_t>(
        figures->f_blocks < kLargest ? static_cast<std::uint64_t>(figures->f_blocks) : kLargest);
    return geometry;
}

std::vector<std::string> FixedDriveRoots() {
    return {"/"};
}

}  // namespace tw
