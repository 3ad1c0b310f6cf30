#pragma once
// A row of a results file read back: the saved path with what the file system reports of it now.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tw {

struct LoadedRow {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    FileTimes times;
    std::uint32_t attributes = 0;
    std::uint32_t groupKey = 0;
    bool compressed = false;
};

// The row for `path` as it is now; nothing when it no longer exists or is not listed (a system
// folder).
std::optional<LoadedRow> ReadLoadedRow(IFileSystem& files, const std::string& path,
                                       std::uint32_t groupKey);

}  // namespace tw
