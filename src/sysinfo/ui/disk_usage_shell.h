#pragma once
// What the disk-usage page asks of the shell: its drives, and opening or describing a path.
#include <windows.h>

#include <string>

namespace tw {

// Fills the ComboBoxEx `box` once with the fixed drives (the shell's name and small icon of
// each; the item data is the drive letter); no item is selected.
void FillUsageDriveBox(HWND box);
// The root ("C:\") of the selected drive; empty when none is selected.
std::string SelectedUsageDrive(HWND box);

// The shell's "open" of `path`, of the folder that holds it, and its properties sheet.
void ShellOpen(HWND owner, const std::string& path);
void ShellOpenContainingFolder(HWND owner, const std::string& path);
void ShellShowProperties(HWND owner, const std::string& path);

}  // namespace tw
