/*
 * Gathers the system facts the settings need: the Windows folder, the window and text colours, and
 * the current time in seconds, beside the program's own folder.
 */
#include "app/ui/settings_environment.h"

#include <windows.h>

#include <ctime>

#include "platform/win32/module_path.h"
#include "platform/win32/utf16.h"

namespace tw {

std::string ProgramFolder() {
    std::wstring full = ModuleFileName(nullptr);
    // Keeps everything through the last separator, so C:\Tools\tw.exe gives C:\Tools\; with no
    // separator, npos + 1 wraps to 0 and the string empties.
    full.erase(full.find_last_of(L"\\/") + 1);
    return Narrow(full);
}

SettingsEnvironment CurrentSettingsEnvironment(const std::string& iniPath) {
    SettingsEnvironment environment;
    environment.iniPath = iniPath;
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    environment.windowsFolder = Narrow(windows);
    environment.windowColour = GetSysColor(COLOR_WINDOW);
    environment.windowTextColour = GetSysColor(COLOR_WINDOWTEXT);
    environment.now = static_cast<int64_t>(std::time(nullptr));
    return environment;
}

}  // namespace tw
