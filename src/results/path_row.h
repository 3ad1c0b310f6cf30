#pragma once
// What a result list learns from the file system about a path it is asked to list.
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace tw {

struct PathRowFacts {
    bool listed = false;  // false: a system folder, or a path without a file name
    bool compressed = false;
    std::uint64_t sizeOnDisk = 0;
    bool timesKnown = false;
    FileTimes times;
};

// `attributes` and `size` are what the caller knows of the path. The size on disk is the size,
// or for a compressed file its full 64-bit compressed size, rounded up to whole clusters.
PathRowFacts ReadPathRowFacts(IFileSystem& files, const std::string& path, std::uint32_t attributes,
                              std::uint64_t size);

}  // namespace tw
