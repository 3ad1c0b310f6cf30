#pragma once
// Which sources of a deletion the shell may take. The shell's delete can walk into a link to a
// folder and delete what it points to (Wine's does without the recycle bin), so a link, and a
// folder with a link anywhere below it, goes to the program's own walk, which removes links as
// links.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// True when `path` is a link (any reparse point), or a folder that holds one at any depth or
// holds a part that cannot be listed (what it holds is unknown).
bool ReachesALink(IFileSystem& files, const std::string& path);

struct DeleteRoutes {
    std::vector<std::string> shell;    // plain files and folders, in source order
    std::vector<std::string> ownWalk;  // links and folders that reach one, in source order
};

DeleteRoutes RouteDeletion(const std::vector<std::string>& sources, IFileSystem& files);

}  // namespace tw
