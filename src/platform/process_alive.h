#pragma once
// Whether a process of this system still runs, for files named after the process that wrote them.

namespace tw {

// True while the process runs, and also when the system will not say (the file stays then).
bool ProcessIsRunning(unsigned long processId);

}  // namespace tw
