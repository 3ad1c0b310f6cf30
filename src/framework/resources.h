#pragma once
// Texts and the module that holds the program's resources.
#include <windows.h>

#include <string>

namespace tw {

// The module whose resources the windows use (the exe, or the test exe that carries them).
HINSTANCE ResourceModule();

// A string-table text, or an empty text when the number is not in the table.
std::wstring LoadText(UINT id);

}  // namespace tw
