#pragma once
// Folder paths as the walks take them: ending in the native separator, each walked once.
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tw {

std::string WithTrailingSeparator(std::string folder);
std::string WithoutTrailingSeparator(std::string path);

// True when `path` starts with `prefix`, comparing as the platform compares paths (without regard
// to case on Windows).
bool PathStartsWith(std::string_view path, std::string_view prefix);

// The folders to search, each ending in a separator, without repeats and without folders that lie
// inside another of them, in the order first given. No file is then walked twice.
std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders);

// The same, with each folder known by what it is rather than how it is spelled: \\?\C:\x,
// \\.\C:\x and an 8.3 name of C:\x are one folder, and a folder inside another is found by
// their resolved paths. The spelling given first is kept. Folders the file system cannot
// resolve are compared by their text.
std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders,
                                             IFileSystem& fileSystem);

}  // namespace tw
