#include "cleanup/collect_contents.h"

#include <algorithm>

namespace tw {

void CollectContents(IFileSystem& fileSystem, const std::string& folder,
                     const FreeToDeleteProbe& isFreeToDelete, OperationProgress& progress,
                     CleanupPlan& plan) {
    std::string root = folder;
    if (root.empty() || root.back() != kPathSeparator)
        root += kPathSeparator;
    std::vector<std::string> pending{root};
    std::vector<std::string> found;  // subfolders in the order they were reached
    while (!pending.empty() && !progress.CancelRequested()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        progress.SetLine2(current);
        fileSystem.List(current, "*", [&](const DirEntry& entry) {
            const std::string path = current + entry.name;
            const bool isLink = (entry.attributes & kAttrReparsePoint) != 0;
            if (entry.attributes & (kAttrHidden | kAttrSystem)) {
                // A hidden or system file stays; so does a system folder, but its ordinary
                // contents may go (a hidden folder is walked like any other).
                if (!isLink && (entry.attributes & kAttrDirectory) &&
                    !(entry.attributes & kAttrSystem)) {
                    pending.push_back(path + kPathSeparator);
                    found.push_back(path);
                } else if (!isLink && (entry.attributes & kAttrDirectory)) {
                    pending.push_back(path + kPathSeparator);
                }
                return !progress.CancelRequested();
            }
            if (isLink) {
                plan.entries.push_back(path);
            } else if (entry.attributes & kAttrDirectory) {
                pending.push_back(path + kPathSeparator);
                found.push_back(path);
            } else if (isFreeToDelete(path)) {
                plan.entries.push_back(path);
            }
            return !progress.CancelRequested();
        });
    }
    // A folder is reached after its parent, so the reverse order puts children first.
    plan.folders.insert(plan.folders.end(), found.rbegin(), found.rend());
}

}  // namespace tw
