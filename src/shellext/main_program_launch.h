#pragma once
// Starts Tidewrack.exe from the extension's own directory on the chosen folders.
#include <string>
#include <vector>

namespace tw {

// True when the program was started; the caller shows nothing either way.
bool LaunchMainProgram(const std::vector<std::string>& folders);

}  // namespace tw
