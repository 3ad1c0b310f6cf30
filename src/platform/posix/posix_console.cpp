// POSIX side of the console helpers.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/console.h"

namespace tw {

// Starts at 1 to skip argv[0], and copies the arguments as given, without converting them.
std::vector<std::string> ConsoleArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

// Nothing needs preparing here.
void PrepareConsoleOutput() {}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

// Returns the absolute path with links resolved. When realpath fails, for example on a missing
// path, it returns the input unchanged.
std::string FullPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) {
        return path;
    }
    return resolved;
}

// There is no Windows folder here, so the result is empty.
std::string WindowsFolder() {
    return {};
}

}  // namespace tw
