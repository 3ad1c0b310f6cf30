#pragma once
// The library as a whole: its module handle and path, and the count of live objects and locks
// that tells COM whether it may unload the library.
#include <windows.h>

#include <string>

namespace tw {

HINSTANCE ModuleInstance();

// The full path of twshx.dll as it was loaded.
std::wstring ModuleFilePath();

// Every live instance, every reference to the class factory and every LockServer(TRUE) holds
// the library in memory.
void LockModule();
void UnlockModule();

}  // namespace tw
