#pragma once
// What the settings take from the system: the INI path beside the program, the Windows folder,
// the system colours and the clock.
#include "app/settings.h"

namespace tw {

SettingsEnvironment CurrentSettingsEnvironment();

// The folder of the running program, with a trailing backslash (UTF-8).
std::string ProgramFolder();

}  // namespace tw
