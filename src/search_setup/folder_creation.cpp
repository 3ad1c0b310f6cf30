#include "search_setup/folder_creation.h"

#include "search_setup/folder_paths.h"

namespace tw {

std::optional<std::string> CreateMissingFolders(const std::string& path,
                                                const FolderCreator& creator) {
    // A relative path would be created wherever the program happens to stand.
    if (FolderRootLength(path) == 0)
        return path;
    for (const std::string& level : FolderLevelPrefixes(path)) {
        if (creator.exists(level))
            continue;
        if (!creator.create(level))
            return level;
    }
    return std::nullopt;
}

}  // namespace tw
