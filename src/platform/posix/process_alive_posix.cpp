#include <signal.h>

#include <cerrno>

#include "platform/process_alive.h"

namespace tw {

bool ProcessIsRunning(unsigned long processId) {
    const auto pid = static_cast<pid_t>(processId);
    if (pid <= 0 || static_cast<unsigned long>(pid) != processId)
        return false;
    // Signal 0 only asks; EPERM means it runs under another user.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace tw
