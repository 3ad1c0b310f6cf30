/*
 * Decides whether a folder given to search can be walked, in three checks that each need the one
 * before: it exists, it is a folder or a link that resolves to one, and it can be listed.
 */
#include "search/search_roots.h"

#include "search/search_folders.h"

namespace tw {

SearchRootProblem CheckSearchRoot(IFileSystem& files, const std::string& folder) {
    DirEntry info;
    if (!files.GetInfo(WithoutTrailingSeparator(folder), info)) {
        return SearchRootProblem::kMissing;
    }
    FolderKey key;
    // A directory that is also a reparse point counts as a folder only when ResolveFolder succeeds
    // for it.
    const bool isFolder =
        ((info.attributes & kAttrDirectory) != 0 && (info.attributes & kAttrReparsePoint) == 0) ||
        files.ResolveFolder(folder, key);
    if (!isFolder) {
        return SearchRootProblem::kNotAFolder;
    }
    const int error =
        files.List(WithTrailingSeparator(folder), "*.*", [](const DirEntry&) { return false; });
    return error == 0 ? SearchRootProblem::kNone : SearchRootProblem::kUnreadable;
}

}  // namespace tw
