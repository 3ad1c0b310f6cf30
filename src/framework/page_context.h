#pragma once
// What every page, list and dialog of the main window is built with: the settings, the runner of
// long work with its progress window, the file system and the file operations, and the window
// that owns what they open. Nothing looks up the main window; tests pass scripted backends.
#include <windows.h>

namespace tw {

struct Settings;
class CLongOperation;
class IFileSystem;
class IFileOperations;

struct PageContext {
    Settings& settings;
    CLongOperation& operation;
    IFileSystem& files;
    IFileOperations& operations;
    HWND owner = nullptr;  // owns dialogs, message boxes and the shell's windows
};

}  // namespace tw
