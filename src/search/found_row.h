#pragma once
// What a search hands to a result list for one found file or folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

enum class ResultListKind : std::uint8_t { kMask, kSize, kDuplicates, kDate, kFind };

// The list's name in the command-line output: "mask", "size", "duplicates", "date", "find".
const char* ResultListName(ResultListKind list);

struct FoundRow {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    FileTime creation = 0;
    FileTime lastAccess = 0;
    FileTime lastWrite = 0;
    std::uint32_t groupKey = 0;  // identical sets: unique among the sets of one size; else 0
    std::uint8_t attributes = 0;
    bool compressed = false;
    bool highlighted = false;  // identical sets alternate, starting with a highlighted one
    ResultListKind list = ResultListKind::kMask;
};

using FoundRowBatch = std::vector<FoundRow>;

}  // namespace tw
