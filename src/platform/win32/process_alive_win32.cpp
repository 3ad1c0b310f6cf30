#include <windows.h>

#include "platform/process_alive.h"

namespace tw {

bool ProcessIsRunning(unsigned long processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                       static_cast<DWORD>(processId));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process; else not ours to see
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

}  // namespace tw
