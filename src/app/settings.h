#pragma once
// All options and search criteria of the program, loaded from and saved to "Tidewrack.ini" beside
// the program. Texts and paths are UTF-8. Everything the settings need from the system comes in
// through SettingsEnvironment, so the record itself stays portable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_document.h"
#include "app/window_placement.h"
#include "results/row_colours.h"
#include "search/criteria.h"

namespace tw {

// What the settings take from the system at load and save.
struct SettingsEnvironment {
    std::string iniPath;               // the program's folder followed by "Tidewrack.ini"
    std::string windowsFolder;         // the Windows folder, as the system reports it
    uint32_t windowColour = 0xFFFFFF;  // COLOR_WINDOW, 0x00BBGGRR
    uint32_t windowTextColour = 0;     // COLOR_WINDOWTEXT
    int64_t now = 0;                   // the current time, seconds since 1970
};

struct GeneralOptions {
    bool useSystemDiskOperations = true;
    bool removeToRecycleBin = true;
    bool safeMode = true;
    bool integrate = false;
    bool saveWindowPos = true;
    bool saveLastSearch = true;
    bool soundAfterFinish = true;
    int32_t priority = 1;  // 0 low, 1 normal, 2 high
    std::string language = "English";
    std::vector<std::string> sessionTexts;  // kept in memory only, never stored
};

struct Settings {
    DuplicateCriteria duplicates;
    SizeCriteria size;
    MaskCriteria mask;
    DateCriteria date;
    GeneralOptions general;
    ListColours colours;
    WindowRect window;                       // the main window's, in screen coordinates
    SearchRequest lastSearch;                // the images flag stays in memory
    std::vector<std::string> commonFolders;  // read and written back unchanged
    IniDocument ini;

    // Fills the record from the file (the keys are those of SettingKeys); a missing or
    // unreadable file gives every default. The very first start (no FirstTime key) adds the
    // Windows folder to the duplicate exclusions and the five built-in mask groups.
    void LoadSettings(const SettingsEnvironment& environment);
    // Regenerates the whole file. False (with the OS error code in *error) when it could not be
    // written; the old file then stays as it was.
    bool SaveSettings(const SettingsEnvironment& environment, int* error = nullptr);
};

// What a search started now reads of the settings.
SearchCriteriaSet CriteriaOf(const Settings& settings);

// The five mask groups a first start adds, in this order.
const std::vector<std::string>& BuiltInMaskGroups();

// A range date as the settings file holds it: "dd.mm.yyyy" of the local date; "" when the time
// has no local date.
std::string FormatRangeDate(int64_t time);
// "d.m.yyyy" read back as that day at 01:00:00 local time; `fallback` for an empty text or one
// that is not such a date.
int64_t ParseRangeDate(std::string_view text, int64_t fallback);

}  // namespace tw
