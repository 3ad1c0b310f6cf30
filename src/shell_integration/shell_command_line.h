#pragma once
// The command lines of the shell integration: the one the folder context-menu extension starts
// the program with, and the one the program runs the system's registration tool with. Every
// program path is quoted, so a directory with blanks can never be read as a shorter program
// name followed by arguments.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

inline constexpr std::string_view kMainProgramFileName = "Tidewrack.exe";
inline constexpr std::string_view kShellExtensionFileName = "twshx.dll";

// The drive and directory of a file path, ending in its last backslash (or slash); "" when the
// path has neither a directory nor a drive.
std::string DirectoryOfFile(std::string_view filePath);

// The program that sits in the same directory as the extension library.
std::string MainProgramBesideLibrary(std::string_view libraryPath);

// The argument that carries the chosen folders: a double quote, every folder followed by ";",
// a closing double quote. Folders are passed as they are.
std::string QuotedFolderList(const std::vector<std::string>& folders);

// "<program>" -auto "<folder>;<folder>;"
std::string AutoStartCommandLine(std::string_view programPath,
                                 const std::vector<std::string>& folders);

// "<tool>" /s "<library>" to register, "<tool>" /s /u "<library>" to unregister.
std::string RegistrationToolCommandLine(std::string_view toolPath, std::string_view libraryPath,
                                        bool registering);

}  // namespace tw
