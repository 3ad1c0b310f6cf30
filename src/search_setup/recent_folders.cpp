/*
 * Keeps the recent-folder list, matching prefixes on upper-cased copies of both texts.
 */
#include "search_setup/recent_folders.h"

#include "base/text_case.h"

namespace tw {

int FindEntryStartingWith(const std::vector<std::string>& entries, const std::string& prefix) {
    const std::string upperPrefix = UpperCaseText(prefix);
    for (size_t i = 0; i < entries.size(); ++i)
        if (UpperCaseText(entries[i]).starts_with(upperPrefix))
            return static_cast<int>(i);
    return -1;
}

bool RememberFolder(std::vector<std::string>& recent, const std::string& path) {
    // A path that begins an existing entry counts as known: "C:\A" is not added when "c:\ABC\" is
    // there.
    if (path.empty() || FindEntryStartingWith(recent, path) >= 0)
        return false;
    std::vector<std::string> updated;
    updated.reserve(kMaxRecentFolders);
    updated.push_back(path);
    // Old entries are moved into the new list, which stops at kMaxRecentFolders, so the oldest
    // drop off.
    for (size_t i = 0; i < recent.size() && updated.size() < kMaxRecentFolders; ++i)
        updated.push_back(std::move(recent[i]));
    recent = std::move(updated);
    return true;
}

}  // namespace tw
