#include "app/settings_location.h"

namespace tw {

namespace {

std::string WithBackslash(std::string_view folder) {
    std::string result(folder);
    if (!result.empty() && result.back() != '\\' && result.back() != '/')
        result += '\\';
    return result;
}

}  // namespace

std::string SettingsBesideProgram(std::string_view programFolder) {
    return WithBackslash(programFolder) + std::string(kSettingsFileName);
}

std::string UserSettingsFolder(std::string_view appDataFolder) {
    return WithBackslash(appDataFolder) + std::string(kUserSettingsFolderName) + '\\';
}

std::string UserSettingsFile(std::string_view appDataFolder) {
    return UserSettingsFolder(appDataFolder) + std::string(kSettingsFileName);
}

SettingsLocation ChooseSettingsLocation(const SettingsLocationFacts& facts) {
    const std::string beside = SettingsBesideProgram(facts.programFolder);
    // An installed copy stays in the user's folder even when the folder happens to be writable
    // (a run as administrator), so that one user never ends up with two diverging files.
    const bool portable = facts.programFolderWritable && !facts.installed;
    if (portable || facts.appDataFolder.empty())
        return {beside, beside, ""};

    SettingsLocation location;
    location.iniPath = UserSettingsFile(facts.appDataFolder);
    location.folderToCreate = UserSettingsFolder(facts.appDataFolder);
    const bool migrate = !facts.fileInUserFolder && facts.fileBesideProgram;
    location.startingPath = migrate ? beside : location.iniPath;
    return location;
}

}  // namespace tw
