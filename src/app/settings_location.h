#pragma once
// Where Tidewrack.ini lives. A copy of the program in a folder the user can write keeps its
// settings beside the program (a portable copy). An installed copy, or one in a folder the user
// cannot write (Program Files for a standard user), keeps them in the user's application-data
// folder, and on its first start there takes a Tidewrack.ini found beside the program as its
// starting settings.
#include <string>
#include <string_view>

namespace tw {

inline constexpr std::string_view kSettingsFileName = "Tidewrack.ini";
// The installer puts its uninstaller beside the program: such a copy is an installed one.
inline constexpr std::string_view kUninstallerFileName = "uninstall.exe";
// The program's own folder inside the user's application-data folder.
inline constexpr std::string_view kUserSettingsFolderName = "Tidewrack";

// The two candidate files, from the program's folder and the user's application-data folder
// (%APPDATA%); either folder may be given with or without its trailing backslash.
std::string SettingsBesideProgram(std::string_view programFolder);
std::string UserSettingsFolder(std::string_view appDataFolder);  // with a trailing backslash
std::string UserSettingsFile(std::string_view appDataFolder);

// What the system reports, gathered before the rule is applied.
struct SettingsLocationFacts {
    std::string programFolder;
    std::string appDataFolder;  // "" when the system could not name it
    bool programFolderWritable = false;
    bool installed = false;          // the uninstaller sits beside the program
    bool fileBesideProgram = false;  // Tidewrack.ini exists beside the program
    bool fileInUserFolder = false;   // Tidewrack.ini exists in the user's folder
};

struct SettingsLocation {
    std::string iniPath;         // the file written from now on
    std::string startingPath;    // the file read at start: iniPath, or the one beside the program
                                 // on the first start in the user's folder
    std::string folderToCreate;  // the user's folder, made before the first save; "" beside
};

SettingsLocation ChooseSettingsLocation(const SettingsLocationFacts& facts);

}  // namespace tw
