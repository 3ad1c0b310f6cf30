#pragma once
// What the folder tree needs to know of a folder: its sub-folders.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// The names of the sub-folders of `folder` (ending in a separator), as the listing gives them,
// sorted without regard to case. An unreadable folder has none.
std::vector<std::string> SubfolderNames(IFileSystem& fileSystem, const std::string& folder);

// True when `folder` holds at least one sub-folder; the listing stops at the first one.
bool HasSubfolder(IFileSystem& fileSystem, const std::string& folder);

}  // namespace tw
