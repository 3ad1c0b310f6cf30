/*
 * Builds the list of protected folders: the Windows folder, first from GetWindowsDirectoryW and
 * again as a known folder, then the profiles folder, the user's profile, the Program Files folders
 * and the running module's folder. Each path is converted to a narrow string. A folder the system
 * cannot name is skipped, and the same folder may be listed more than once.
 */
#include "cleanup/ui/system_protected_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/module_path.h"
#include "platform/win32/utf16.h"

namespace tw {
namespace {

void AddKnownFolder(ProtectedFolders& result, REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    // KF_FLAG_DONT_VERIFY returns the path without checking that the folder exists, and an empty
    // path is not added.
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path && *path)
        result.folders.push_back(Narrow(path));
    // Runs whether or not the call succeeded, and the buffer is always released.
    CoTaskMemFree(path);
}

}  // namespace

ProtectedFolders SystemProtectedFolders() {
    ProtectedFolders result;
    wchar_t windows[MAX_PATH] = L"";
    if (GetWindowsDirectoryW(windows, MAX_PATH))
        result.folders.push_back(Narrow(windows));
    AddKnownFolder(result, FOLDERID_Windows);
    AddKnownFolder(result, FOLDERID_UserProfiles);
    AddKnownFolder(result, FOLDERID_Profile);
    AddKnownFolder(result, FOLDERID_ProgramFiles);
    AddKnownFolder(result, FOLDERID_ProgramFilesX86);
    AddKnownFolder(result, FOLDERID_ProgramFilesX64);
    const std::wstring module = ModuleFileName(nullptr);
    // Everything before the last separator is the module's folder; a name with no separator adds
    // nothing.
    const size_t cut = module.find_last_of(L"\\/");
    if (cut != std::wstring::npos)
        result.folders.push_back(Narrow(module.substr(0, cut)));
    return result;
}

}  // namespace tw
