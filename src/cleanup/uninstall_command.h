#pragma once
// An uninstall command line from the registry turned into the program to start and its
// arguments. The program is always resolved to a full path first: a command line handed to the
// system as it is would let "C:\Program.exe" run in place of "C:\Program Files\...".
#include <functional>
#include <optional>
#include <string>

namespace tw {

struct ResolvedCommand {
    std::string program;    // full path
    std::string arguments;  // the rest of the line, blanks trimmed
};

struct UninstallCommandContext {
    std::function<bool(const std::string& path)> fileExists;
    // The value of an environment variable; empty when unset.
    std::function<std::string(const std::string& name)> variable;
    std::string systemFolder;  // "C:\Windows\System32"
};

// %NAME% replaced by the variable's value; unknown variables stay as written.
std::string ExpandVariables(const std::string& text,
                            const std::function<std::string(const std::string&)>& variable);

// Variables expanded, then: a quoted first token is the program; a bare MsiExec or rundll32 is
// the one in the system folder; otherwise the shortest prefix ending in ".exe" that names an
// existing file. Nothing when no program can be told.
std::optional<ResolvedCommand> ResolveUninstallCommand(const std::string& commandLine,
                                                       const UninstallCommandContext& context);

}  // namespace tw
