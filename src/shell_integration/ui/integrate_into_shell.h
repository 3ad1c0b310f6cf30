#pragma once
// Builds the program into the shell's folder menu, or takes it out again, by running the system's
// registration tool on twshx.dll.
#include <optional>
#include <string>

namespace tw {

// Registers (true) or unregisters (false) twshx.dll from the program's own directory, silently,
// and waits for the tool (at most two minutes). True when the tool reported success.
bool IntegrateIntoShell(bool integrate);

// The same for the library at `libraryPath`.
bool RunRegistrationTool(const std::wstring& libraryPath, bool registering);

// The tool's exit code, or nothing when it could not be started or did not finish in time.
std::optional<unsigned long> RegistrationToolExitCode(const std::wstring& libraryPath,
                                                      bool registering);

// twshx.dll in the program's own directory.
std::wstring ShellExtensionBesideProgram();

}  // namespace tw
