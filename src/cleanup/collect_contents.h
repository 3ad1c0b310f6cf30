#pragma once
// What "delete contents" takes out of a temporary folder: the files and links that nothing
// else needs, then the subfolders that end up empty. Hidden and system files stay wherever they
// lie, files in use stay, and no link is ever entered.
#include <functional>
#include <string>
#include <vector>

#include "base/operation_progress.h"
#include "platform/file_system.h"

namespace tw {

struct CleanupPlan {
    // Files, and links of any kind, to delete (a link goes as a link, never its target).
    std::vector<std::string> entries;
    // Subfolders to remove afterwards, deepest first, each only if it is empty by then.
    std::vector<std::string> folders;
};

// True when nothing holds the file in a way that would stop its deletion.
using FreeToDeleteProbe = std::function<bool(const std::string& path)>;

// Adds what may go from below `folder` (never the folder itself) to `plan`. System subfolders
// stay (their ordinary contents go); hidden or system files and links stay; a file the probe
// finds in use stays.
void CollectContents(IFileSystem& fileSystem, const std::string& folder,
                     const FreeToDeleteProbe& isFreeToDelete, OperationProgress& progress,
                     CleanupPlan& plan);

}  // namespace tw
