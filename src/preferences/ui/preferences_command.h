#pragma once
// The preferences command: the frame with its six pages, each working on a copy of its record.
// Only OK hands the copies back to the settings, which are then saved; the result lists then
// take the new colours. Cancel changes nothing.
#include <windows.h>

#include <functional>

#include "app/settings.h"

namespace tw {

class CShellIntegration;
class IFileSystem;

struct PreferencesContext {
    Settings& settings;
    const SettingsEnvironment& environment;  // where the settings are saved
    IFileSystem& files;                      // what the folder dialogs show
    // The folder menu's command that "Встроить Tidewrack в оболочку" acts on; null: the one of
    // the twshx.dll beside the program.
    CShellIntegration* shell;
    std::function<void(HWND owner)> openHelp;
    // After OK: every result list applies the list settings again.
    std::function<void()> listSettingsChanged;
};

// Runs the preferences over `owner`; true when they ended with OK.
bool RunPreferences(HWND owner, const PreferencesContext& context);

}  // namespace tw
