#pragma once
// Starts an uninstaller and waits for it. The wait keeps the thread's messages flowing, so a
// program that broadcasts a message to every window while it runs cannot hang on ours.
#include <windows.h>

#include "cleanup/uninstall_command.h"

namespace tw {

class IProcessLauncher {
  public:
    virtual ~IProcessLauncher() = default;
    // Runs `command` (its program as the application name, never looked up from the line) and
    // returns once it has ended: 0, or the system's error code when it could not be started
    // (ERROR_CANCELLED when the user refused the elevation it needs).
    virtual int RunAndWait(const ResolvedCommand& command, HWND owner) = 0;
};

IProcessLauncher& SystemProcessLauncher();

// Waits for `handle` to be signalled while dispatching this thread's messages. A quit message
// met on the way is posted again afterwards.
void WaitPumpingMessages(HANDLE handle);

}  // namespace tw
