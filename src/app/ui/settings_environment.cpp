#include "app/ui/settings_environment.h"

#include <windows.h>

#include <ctime>
#include <vector>

#include "platform/win32/utf16.h"

namespace tw {

std::string ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            std::wstring full(path.data(), length);
            full.erase(full.find_last_of(L"\\/") + 1);
            return Narrow(full);
        }
        path.resize(path.size() * 2);
    }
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
