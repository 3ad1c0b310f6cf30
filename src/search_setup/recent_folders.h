#pragma once
// The list of recently chosen folders that the folder dialog offers, newest first.
#include <cstddef>
#include <string>
#include <vector>

namespace tw {

inline constexpr size_t kMaxRecentFolders = 20;

// Puts `path` first unless an entry already begins with it (compared without regard to case);
// the list then keeps its newest kMaxRecentFolders entries. True when the path was added.
bool RememberFolder(std::vector<std::string>& recent, const std::string& path);

// The index of the first entry that begins with `prefix` (without regard to case), or -1.
int FindEntryStartingWith(const std::vector<std::string>& entries, const std::string& prefix);

}  // namespace tw
