#pragma once
// What the settings take from the system: the Windows folder, the system colours and the clock,
// with the settings file at `iniPath`.
#include "app/settings.h"

namespace tw {

SettingsEnvironment CurrentSettingsEnvironment(const std::string& iniPath);

// The folder of the running program, with a trailing backslash (UTF-8).
std::string ProgramFolder();

}  // namespace tw
