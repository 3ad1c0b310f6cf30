#pragma once
// Starts an uninstaller. The waiting for it to end is left to the caller, which runs it as long
// work: the window's own message loop keeps running, so a program that broadcasts a message to
// every window while it runs cannot hang on ours.
#include <windows.h>

#include "cleanup/uninstall_command.h"
#include "platform/win32/raii.h"

namespace tw {

class IProcessLauncher {
  public:
    virtual ~IProcessLauncher() = default;
    // Starts `command` (its program as the application name, never looked up from the line).
    // 0 with `process` the process to wait for (left empty when the system gave none), or the
    // system's error code when it could not be started (ERROR_CANCELLED when the user refused
    // the elevation it needs).
    virtual int Start(const ResolvedCommand& command, HWND owner, CHandle& process) = 0;
};

IProcessLauncher& SystemProcessLauncher();

}  // namespace tw
