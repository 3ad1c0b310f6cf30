#pragma once
// Windows folder paths as the folder tree and the folder dialog build and take them apart:
// a drive ("C:") or a share ("\\server\share") followed by folder names, each level ending in a
// backslash.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The names from the top level down, each followed by a backslash: {"C:", "Windows"} gives
// "C:\Windows\".
std::string JoinFolderPath(const std::vector<std::string>& names);

// The levels of a path: "c:\windows\system\" and "c:\windows\system" both give
// {"c:", "windows", "system"}. Empty levels inside the path are kept, so that a path with a
// doubled backslash names no folder of the tree.
std::vector<std::string> SplitFolderPath(std::string_view path);

std::string WithTrailingBackslash(std::string path);

// The length of the root of an absolute path: 3 for "C:\...", the length of "\\server\share\" for
// a share; 0 when the path has no such root.
size_t FolderRootLength(std::string_view path);

// The folders to create for `path`, from the first level below the root downwards: every prefix
// that ends just before a backslash ("C:\A\B\" gives "C:\A" and "C:\A\B"). Empty for a path
// without a root.
std::vector<std::string> FolderLevelPrefixes(std::string_view path);

}  // namespace tw
