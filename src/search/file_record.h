#pragma once
// One file or folder found by a walk. Kept small: a search over a million files holds a million
// of these at once.
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace tw {

struct FileRecord {
    std::uint64_t size = 0;        // for a folder: everything counted below it
    std::uint64_t sizeOnDisk = 0;  // whole clusters; for a folder: the total below it
    FileTime lastAccess = 0;
    FileTime lastWrite = 0;
    FileTime creation = 0;
    std::string path;             // full path without a trailing separator
    FileIdentity identity;        // as the walk's listing gave it; unknown where it does not
    std::uint32_t checksum = 0;   // group key once a duplicate pass has set it; 0 = none
    std::uint8_t attributes = 0;  // low byte of the file attributes
    std::uint8_t compressed = 0;  // stored compressed by the file system
    // The content is offline or in the cloud: reading it would recall it, so nothing reads it.
    std::uint8_t contentNotLocal = 0;
    // A folder that holds anything besides folders that are themselves empty: a file of any
    // size, listed or not (hidden, system, held back by safe mode), a link, a name starting
    // with ".", a hidden or system folder, or a part the walk could not list. Only a folder
    // without it is empty.
    std::uint8_t notEmpty = 0;

    bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
};

}  // namespace tw
