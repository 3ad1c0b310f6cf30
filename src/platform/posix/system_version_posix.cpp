// POSIX side of the system version: the kernel's name and release from uname.
#include <sys/utsname.h>

#include "platform/system_version.h"

namespace tw {

SystemVersion ReadSystemVersion() {
    SystemVersion version;
    utsname names{};
    if (uname(&names) == 0) {
        version.kernel.name = names.sysname;
        version.kernel.release = names.release;
    }
    return version;
}

}  // namespace tw
