#pragma once
// Creating a chosen folder that does not exist yet, level by level.
#include <functional>
#include <optional>
#include <string>

namespace tw {

struct FolderCreator {
    std::function<bool(const std::string& path)> exists;
    std::function<bool(const std::string& path)> create;  // true when the folder was made
};

// Creates every missing level of `path` from the first folder below the drive downwards. Returns
// the first level that could not be created (the whole path when it has no drive or share to
// start from), or nothing when the folder now exists. Levels already made are left in place.
std::optional<std::string> CreateMissingFolders(const std::string& path,
                                                const FolderCreator& creator);

}  // namespace tw
