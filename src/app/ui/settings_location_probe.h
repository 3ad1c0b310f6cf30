#pragma once
// The system side of the settings location: asks Windows the facts the rule needs and makes the
// user's settings folder when the rule picks it.
#include <string>

#include "app/settings_location.h"

namespace tw {

// True when a new file can be made in the folder: a hidden temporary file is created there and
// removed at once.
bool FolderIsWritable(const std::string& folder);

SettingsLocationFacts GatherSettingsLocationFacts(const std::string& programFolder);

// The location for this run; the user's folder exists when the call returns (if it can be made).
SettingsLocation FindSettingsLocation(const std::string& programFolder);

}  // namespace tw
