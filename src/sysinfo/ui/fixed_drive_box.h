#pragma once
// The drive box of the system-information and disk-usage pages: a ComboBoxEx with one item per
// fixed drive, showing the shell's display name and small icon of the drive.
#include <windows.h>

#include <string>
#include <vector>

namespace tw {

// Appends one item for each root ("C:\") that the shell describes, with the system's small-icon
// image list; no item is selected. Call once per box.
void FillFixedDriveBox(HWND box, const std::vector<std::string>& roots);

// The root ("C:\") of item `index`; empty when there is no such item.
std::string DriveBoxRoot(HWND box, int index);

// The root of the selected item; empty when none is selected.
std::string SelectedDriveRoot(HWND box);

}  // namespace tw
