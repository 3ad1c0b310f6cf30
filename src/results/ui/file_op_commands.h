#pragma once
// The commands of a result list that act on files: delete, copy, move, compress, delete the
// contents of folders, remove from the list, open, open the containing folder, properties.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace tw {

class CResultList;
class CProgressWindow;
struct Settings;

struct FileOpContext {
    HWND page = nullptr;        // owns the list
    HWND mainWindow = nullptr;  // owns the shell's windows and the progress windows
    Settings* settings = nullptr;
    CProgressWindow* progress = nullptr;
    IFileSystem* files = nullptr;
    IFileOperations* operations = nullptr;
};

// The context of a page inside the main window, on the system's file system.
FileOpContext FileOpContextFor(HWND page);

// Tests put a scripted file system under the operations; null puts the system's back.
void OverrideFileOpBackends(IFileSystem* files, IFileOperations* operations);

// Deletes `paths` as the result lists delete: through the shell (to the recycle bin or not) or
// by the program's own walk after one question, as the settings say. An empty list does nothing.
// False when the user said No or the shell gave up.
bool DeletePaths(const std::vector<std::string>& paths, const FileOpContext& context);

// Runs the file command `id` on `list`; false when `id` is not one.
bool RunFileCommand(CResultList& list, int id, const FileOpContext& context);

}  // namespace tw
