// Windows side of the volume figures.
#include <windows.h>

#include "platform/volumes.h"
#include "platform/win32/utf16.h"

namespace tw {

// The third figure, all free bytes on the volume, becomes freeBytes. The first, which is limited
// by the caller's quota, is dropped. The root is only widened and is not put in long-path form.
std::optional<VolumeSpace> ReadVolumeSpace(const std::string& root) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExW(Widen(root).c_str(), &available, &total, &free))
        return std::nullopt;
    return VolumeSpace{total.QuadPart, free.QuadPart};
}

// Free clusters are read but not kept.
std::optional<VolumeGeometry> ReadVolumeGeometry(const std::string& root) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceW(Widen(root).c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                           &totalClusters))
        return std::nullopt;
    return VolumeGeometry{sectorsPerCluster, bytesPerSector, totalClusters};
}

std::vector<std::string> FixedDriveRoots() {
    std::vector<std::string> roots;
    wchar_t buffer[512] = {};
    // The buffer passed is one character short of its size, so the list always keeps a final zero.
    // When the list does not fit, the call returns the size it needs, which is at least the size
    // passed, and the result is then treated as empty. For example, "C:\", 0, "D:\", 0, 0 gives a
    // length of 8.
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(buffer) - 1), buffer);
    if (length == 0 || length >= std::size(buffer))
        return roots;
    // One root after another, each ending in a zero, the list in two.
    for (const wchar_t* root = buffer; *root; root += wcslen(root) + 1)
        if (GetDriveTypeW(root) == DRIVE_FIXED)
            roots.push_back(Narrow(root));
    return roots;
}

}  // namespace tw
