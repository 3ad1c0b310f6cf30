#pragma once
// What the disk-usage list asks of the shell: opening or describing a path.
#include <windows.h>

#include <string>

namespace tw {

// The shell's "open" of `path`, of the folder that holds it, and its properties sheet.
void ShellOpen(HWND owner, const std::string& path);
void ShellOpenContainingFolder(HWND owner, const std::string& path);
void ShellShowProperties(HWND owner, const std::string& path);

}  // namespace tw
