/*
 * Sorts deletion sources into a shell list and an own-walk list, keeping source order. Each source
 * goes through ReachesALink, which walks folders depth-first with an explicit stack. The walk
 * stops at the first reparse point or listing error.
 */
#include "results/operations/delete_routes.h"

#include "search/search_folders.h"

namespace tw {

bool ReachesALink(IFileSystem& files, const std::string& path) {
    DirEntry info;
    if (!files.GetInfo(WithoutTrailingSeparator(path), info))
        return false;  // gone: nothing to reach
    if (info.attributes & kAttrReparsePoint)
        return true;
    if (!(info.attributes & kAttrDirectory))
        return false;
    // Every pending folder ends in a separator, so a child path is just folder, name and
    // separator.
    std::vector<std::string> pending{WithTrailingSeparator(path)};
    bool found = false;
    while (!pending.empty() && !found) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        const int error = files.List(folder, "*.*", [&](const DirEntry& entry) {
            if (entry.attributes & kAttrReparsePoint) {
                // Setting found ends the outer loop once this listing returns.
                found = true;
                return false;
            }
            if (entry.attributes & kAttrDirectory)
                pending.push_back(folder + entry.name + kPathSeparator);
            return true;
        });
        // A nonzero listing error counts as a find, so a folder that cannot be read whole sends
        // its source to the own walk.
        found = found || error != 0;
    }
    return found;
}

DeleteRoutes RouteDeletion(const std::vector<std::string>& sources, IFileSystem& files) {
    DeleteRoutes routes;
    for (const std::string& source : sources)
        (ReachesALink(files, source) ? routes.ownWalk : routes.shell).push_back(source);
    return routes;
}

}  // namespace tw
