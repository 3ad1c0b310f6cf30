/*
 * Collects the facts the settings-location rule weighs: the roaming application-data folder,
 * whether the program folder accepts new files, and whether an uninstaller or a settings file sits
 * beside the program or in the user's folder. FindSettingsLocation hands these to
 * ChooseSettingsLocation and then creates whatever folder the chosen location names.
 */
#include "app/ui/settings_location_probe.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

namespace {

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ToLongPath(path).c_str());
    // A directory with the same name does not count as an existing file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The user's roaming application-data folder (%APPDATA%), asked of the shell rather than read
// from the environment; "" when it cannot be had.
std::string RoamingAppDataFolder() {
    CTaskMemory<PWSTR> path;
    // KF_FLAG_CREATE asks the shell to make the folder if it is not there yet.
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, path.Put())))
        return "";
    return Narrow(path.Get());
}

}  // namespace

bool FolderIsWritable(const std::string& folder) {
    std::string probe = folder;
    if (!probe.empty() && probe.back() != '\\')
        probe += '\\';
    // Process id and tick count keep the name apart from other runs and earlier probes; CREATE_NEW
    // fails rather than overwrite an existing file.
    probe += "~tidewrack-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(GetTickCount64()) + ".tmp";
    CUniqueHandle<FileHandleTraits> file(CreateFileW(
        ToLongPath(probe).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(file);
}

SettingsLocationFacts GatherSettingsLocationFacts(const std::string& programFolder) {
    SettingsLocationFacts facts;
    facts.programFolder = programFolder;
    facts.appDataFolder = RoamingAppDataFolder();
    facts.programFolderWritable = FolderIsWritable(programFolder);
    facts.installed = FileExists(programFolder + std::string(kUninstallerFileName));
    facts.fileBesideProgram = FileExists(SettingsBesideProgram(programFolder));
    // Only checked when the shell returned a folder, so an empty path is never probed.
    facts.fileInUserFolder =
        !facts.appDataFolder.empty() && FileExists(UserSettingsFile(facts.appDataFolder));
    return facts;
}

SettingsLocation FindSettingsLocation(const std::string& programFolder) {
    SettingsLocation location = ChooseSettingsLocation(GatherSettingsLocationFacts(programFolder));
    // A failure here shows later as a settings file that cannot be saved.
    if (!location.folderToCreate.empty())
        CreateDirectoryW(ToLongPath(location.folderToCreate).c_str(), nullptr);
    return location;
}

}  // namespace tw
