#pragma once
// What a console program needs from the system: its arguments in UTF-8, UTF-8 output, whether
// standard error is a terminal, full paths and the Windows folder.
#include <string>
#include <vector>

namespace tw {

// The program's arguments (without the program name), as UTF-8.
std::vector<std::string> ConsoleArguments(int argc, char** argv);

// Makes standard output and error carry UTF-8 bytes unchanged ("\n" stays "\n").
void PrepareConsoleOutput();

bool StandardErrorIsTerminal();

// The absolute form of a path; the path unchanged when that cannot be found.
std::string FullPath(const std::string& path);

// The Windows folder ("C:\Windows"); empty where there is none.
std::string WindowsFolder();

}  // namespace tw
