#pragma once
// The full path of a loaded module's file, however long it is.
#include <windows.h>

#include <string>

namespace tw {

// The file of `module` (the program itself for nullptr); "" when the system cannot say.
std::wstring ModuleFileName(HMODULE module);

}  // namespace tw
