#pragma once
// Placement helpers shared by the folder dialogs.
#include <windows.h>

namespace tw {

// Centres `dialog` over its owner (over the screen without one), kept inside the work area.
void CentreOverOwner(HWND dialog);

// The window's current outer size, to be kept as its smallest size.
SIZE WindowSize(HWND window);

}  // namespace tw
