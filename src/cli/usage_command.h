#pragma once
// tidewrack-scan --usage FOLDER [--depth N]: the disk-usage analysis as text.
#include <string>
#include <vector>

namespace tw {

extern const char* const kUsageCommandHelp;

// True when the arguments ask for the usage analysis.
bool IsUsageCommand(const std::vector<std::string>& arguments);

// Runs it and returns the exit code: 0, 1 when the output could not be written, 2 on a wrong
// command line or a missing folder.
int RunUsageCommand(const std::vector<std::string>& arguments);

}  // namespace tw
