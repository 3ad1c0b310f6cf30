#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// True when an entry of `excludeDirs` (folders ending in a separator) covers `path`: the path
// starts with the entry without its separator, compared without regard to case. So the folder's
// own path, everything below it and sibling folders whose names begin with its name are covered.
// A list entry of three characters or fewer (a drive root) covers nothing.
bool IsExcluded(const std::vector<std::string>& excludeDirs, std::string_view path);

}  // namespace tw
