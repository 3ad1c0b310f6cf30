/*
 * Checks ChooseSettingsLocation, which uses facts about the program folder to decide three things:
 * where settings are read first (startingPath), where they are saved (iniPath), and which folder
 * must be created before saving. It also checks the three path helpers that build those paths. The
 * table covers portable, read-only and installed copies, each with the settings file beside the
 * program, in the user folder, in both or in neither, plus the case with no application-data
 * folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/settings_location.h"

namespace tw {
namespace {

constexpr const char* kProgram = "C:\\Program Files\\Tidewrack\\";
constexpr const char* kAppData = "C:\\Users\\olga\\AppData\\Roaming";
constexpr const char* kBeside = "C:\\Program Files\\Tidewrack\\Tidewrack.ini";
constexpr const char* kUserFolder = "C:\\Users\\olga\\AppData\\Roaming\\Tidewrack\\";
constexpr const char* kUserFile = "C:\\Users\\olga\\AppData\\Roaming\\Tidewrack\\Tidewrack.ini";

// folderToCreate is "" when nothing has to be created. In the table, startingPath differs from
// iniPath only when a file beside the program exists, none exists in the user folder, and saving
// goes to the user folder.
struct LocationCase {
    const char* name;
    bool writable;
    bool installed;
    bool fileBeside;
    bool fileInUserFolder;
    const char* appData;
    const char* iniPath;
    const char* startingPath;
    const char* folderToCreate;
};

TEST(SettingsLocationTest, WritableFolderKeepsSettingsBesideInstalledOrReadOnlyUseTheUserFolder) {
    // For example, "read-only, file beside is read once" has fileBeside true and no user file.
    // Settings are read from kBeside, saved to kUserFile, and kUserFolder is created first. Once
    // the user file exists, as in "already moved", reading starts there too.
    const LocationCase cases[] = {
        // A portable copy keeps its own file, even when the user folder holds one.
        {"portable, first start", true, false, false, false, kAppData, kBeside, kBeside, ""},
        {"portable, file beside", true, false, true, false, kAppData, kBeside, kBeside, ""},
        {"portable, file only in the user folder", true, false, false, true, kAppData, kBeside,
         kBeside, ""},
        // A folder the user cannot write.
        {"read-only, first start", false, false, false, false, kAppData, kUserFile, kUserFile,
         kUserFolder},
        {"read-only, file beside is read once", false, false, true, false, kAppData, kUserFile,
         kBeside, kUserFolder},
        {"read-only, already moved", false, false, true, true, kAppData, kUserFile, kUserFile,
         kUserFolder},
        {"read-only, only the user file", false, false, false, true, kAppData, kUserFile, kUserFile,
         kUserFolder},
        // An installed copy run with the right to write its folder (as administrator).
        {"installed, writable", true, true, false, true, kAppData, kUserFile, kUserFile,
         kUserFolder},
        {"installed, writable, installer's file beside", true, true, true, false, kAppData,
         kUserFile, kBeside, kUserFolder},
        {"installed, read-only, installer's file beside", false, true, true, false, kAppData,
         kUserFile, kBeside, kUserFolder},
        // No user folder to go to: beside the program is the only place left.
        {"read-only, no application-data folder", false, false, true, false, "", kBeside, kBeside,
         ""},
        {"installed, no application-data folder", false, true, false, false, "", kBeside, kBeside,
         ""},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The facts are rebuilt for each case. Only the program folder is the same every time, so
        // each row's result depends on nothing but its own flags and its appData.
        SettingsLocationFacts facts;
        facts.programFolder = kProgram;
        facts.appDataFolder = c.appData;
        facts.programFolderWritable = c.writable;
        facts.installed = c.installed;
        facts.fileBesideProgram = c.fileBeside;
        facts.fileInUserFolder = c.fileInUserFolder;
        const SettingsLocation location = ChooseSettingsLocation(facts);
        EXPECT_EQ(location.iniPath, c.iniPath);
        EXPECT_EQ(location.startingPath, c.startingPath);
        EXPECT_EQ(location.folderToCreate, c.folderToCreate);
    }
}

TEST(SettingsLocationTest, FoldersWithAndWithoutTrailingBackslashGiveTheSamePaths) {
    // Each helper adds exactly one backslash between folder and name, whether or not the folder
    // already ends in one.
    for (const auto& [program, appData] : {std::pair{"D:\\Tools\\Tidewrack", "E:\\Roaming"},
                                           std::pair{"D:\\Tools\\Tidewrack\\", "E:\\Roaming\\"}}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(SettingsBesideProgram(program), "D:\\Tools\\Tidewrack\\Tidewrack.ini");
        EXPECT_EQ(UserSettingsFolder(appData), "E:\\Roaming\\Tidewrack\\");
        EXPECT_EQ(UserSettingsFile(appData), "E:\\Roaming\\Tidewrack\\Tidewrack.ini");
    }
}

}  // namespace
}  // namespace tw
