/*
 * Lists everything below a folder without recursion, keeping a stack of relative folder prefixes
 * that starts with the folder itself; each listed subfolder adds its prefix with a separator. The
 * result is sorted so that the manifests of two folders compare entry by entry.
 */
#include "search/folder_manifest.h"

#include <algorithm>

namespace tw {

std::optional<Manifest> BuildManifest(IFileSystem& fileSystem, const std::string& folder) {
    Manifest manifest;
    std::vector<std::string> pending{""};
    bool usable = true;
    while (!pending.empty() && usable) {
        const std::string relative = std::move(pending.back());
        pending.pop_back();
        const int error = fileSystem.List(folder + relative, "*.*", [&](const DirEntry& entry) {
            ManifestEntry item;
            item.relative = relative + entry.name;
            // Links are checked before folders, so a linked folder is recorded as 'l' and never
            // descended into.
            if (entry.attributes & kAttrReparsePoint) {
                item.kind = 'l';
            } else if (entry.attributes & kAttrDirectory) {
                item.kind = 'd';
                pending.push_back(item.relative + kPathSeparator);
            } else {
                if (entry.attributes & kAttrContentNotLocal) {
                    usable = false;
                    return false;
                }
                item.size = entry.size;
            }
            manifest.push_back(std::move(item));
            return true;
        });
        usable = usable && error == 0;
    }
    if (!usable) {
        return std::nullopt;
    }
    std::sort(manifest.begin(), manifest.end());
    return manifest;
}

}  // namespace tw
