#pragma once
// At start: a settings file that is no text is moved aside before anything could replace it,
// and the user is told once.
#include <windows.h>

#include "app/ini_document.h"

namespace tw {

// Does nothing unless `ini` refused its file. Returns the string-table number of the notice
// shown (0 when none was).
UINT SetAsideUnreadableSettings(IniDocument& ini, HWND owner);

}  // namespace tw
