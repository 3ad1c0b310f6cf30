#pragma once
// Which folders the cleanup tools may empty. A folder named by the registry or the environment
// can be empty, relative or far too broad; emptying it would take the user's files with it.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Folders that must never be emptied, nor any folder that holds one of them: the Windows
// folder, the user profile roots, Program Files and the program's own folder.
struct ProtectedFolders {
    std::vector<std::string> folders;
};

// The folder in one spelling for comparing: forward slashes as backslashes on Windows, a
// "\\?\" prefix and trailing separators dropped, letters folded where names ignore case.
std::string CleanupPathKey(std::string_view path);

// True when `folder` must not be listed or emptied: empty, relative, a drive or share root,
// or the same as or above one of the protected folders.
bool IsRefusedCleanupFolder(std::string_view folder, const ProtectedFolders& protectedFolders);

}  // namespace tw
