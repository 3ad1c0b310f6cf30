#pragma once
// What keeps a folder given to search from being searched: it is not there, it is a file, or
// it cannot be listed. A walk passes over such a folder without a word; callers that can tell
// the user (the command-line scanner) ask here first.
#include <string>

#include "platform/file_system.h"

namespace tw {

enum class SearchRootProblem { kNone, kMissing, kNotAFolder, kUnreadable };

// `folder` with or without its trailing separator; a link to a folder counts as the folder.
SearchRootProblem CheckSearchRoot(IFileSystem& files, const std::string& folder);

}  // namespace tw
