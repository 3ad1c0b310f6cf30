#pragma once
// What lies below a folder, as two folders are compared: every entry's relative name, kind and
// length, listed without following links.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// One entry below a folder; a manifest holds them in name order.
struct ManifestEntry {
    std::string relative;
    char kind = 'f';  // 'f' file, 'd' folder, 'l' link or other non-file
    std::uint64_t size = 0;
    auto operator<=>(const ManifestEntry&) const = default;
};
using Manifest = std::vector<ManifestEntry>;

// Nothing when some part cannot be listed or holds content that is not local: such a folder
// cannot be shown to equal another. `folder` ends with a separator.
std::optional<Manifest> BuildManifest(IFileSystem& fileSystem, const std::string& folder);

}  // namespace tw
