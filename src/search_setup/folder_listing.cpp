/*
 * Lists the sub-folders of a folder through the file-system interface, keeping entries whose
 * directory attribute bit is set. One function gathers and sorts them all; the other stops at the
 * first.
 */
#include "search_setup/folder_listing.h"

#include "base/sort_no_case.h"

namespace tw {
namespace {

bool IsFolder(const DirEntry& entry) {
    return (entry.attributes & kAttrDirectory) != 0;
}

}  // namespace

std::vector<std::string> SubfolderNames(IFileSystem& fileSystem, const std::string& folder) {
    std::vector<std::string> names;
    fileSystem.List(folder, "*.*", [&](const DirEntry& entry) {
        if (IsFolder(entry))
            names.push_back(entry.name);
        return true;
    });
    SortNoCase(names);
    return names;
}

bool HasSubfolder(IFileSystem& fileSystem, const std::string& folder) {
    bool found = false;
    fileSystem.List(folder, "*.*", [&](const DirEntry& entry) {
        // Returning false ends the listing, so found keeps the value for the entry that stopped
        // it.
        found = IsFolder(entry);
        return !found;
    });
    return found;
}

}  // namespace tw
