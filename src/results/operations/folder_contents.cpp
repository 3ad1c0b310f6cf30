/*
 * Cuts a collected listing down to the entries a deletion must name. Each readable, non-system
 * entry is kept, and each kept plain folder's key is recorded. Later entries under a recorded
 * folder are dropped, which needs every folder to come before its contents.
 */
#include "results/operations/folder_contents.h"

#include <set>

#include "base/text_case.h"

namespace tw {
namespace {

std::string PathKey(const std::string& path) {
    return kPathsIgnoreCase ? UpperCaseText(path) : path;
}

// True when some folder above `path` is in `folders`.
bool InsideOneOf(const std::set<std::string>& folders, const std::string& path) {
    const std::string key = PathKey(path);
    // Tries each ancestor by cutting at separators from the right: "C:\a\b\f" tries "C:\a\b", then
    // "C:\a", then "C:". The scan stops at a separator in position 0.
    for (size_t at = key.find_last_of(kPathSeparator); at != std::string::npos && at > 0;
         at = key.find_last_of(kPathSeparator, at - 1)) {
        if (folders.count(key.substr(0, at)) != 0)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ContentsToDelete(const std::vector<std::string>& collected,
                                          IFileSystem& files) {
    std::vector<std::string> sources;
    std::set<std::string> goingFolders;
    for (const std::string& path : collected) {
        if (InsideOneOf(goingFolders, path))
            continue;
        DirEntry info;
        if (!files.GetInfo(path, info) || (info.attributes & kAttrSystem))
            continue;
        sources.push_back(path);
        // Only plain folders are recorded, so entries below a link's path are not skipped.
        if ((info.attributes & kAttrDirectory) && !(info.attributes & kAttrReparsePoint))
            goingFolders.insert(PathKey(path));
    }
    return sources;
}

}  // namespace tw
