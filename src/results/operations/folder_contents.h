#pragma once
// What "delete the contents of folders" hands to the deletion: the entries below the folders,
// without what lies inside a folder that goes anyway (it would be gone by its turn).
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// From `collected` (entries below the folders, each folder before its contents, in any listing
// order): every entry whose status can be read and that has no system attribute, except those
// inside a folder that is itself taken. A system entry inside a taken folder goes with it.
std::vector<std::string> ContentsToDelete(const std::vector<std::string>& collected,
                                          IFileSystem& files);

}  // namespace tw
