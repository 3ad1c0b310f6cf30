#pragma once
// Folder paths as the walks take them: ending in the native separator, each walked once.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

std::string WithTrailingSeparator(std::string folder);
std::string WithoutTrailingSeparator(std::string path);

// True when `path` starts with `prefix`, comparing as the platform compares paths (without regard
// to case on Windows).
bool PathStartsWith(std::string_view path, std::string_view prefix);

// The folders to search, each ending in a separator, without repeats and without folders that lie
// inside another of them, in the order first given. No file is then walked twice.
std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders);

}  // namespace tw
