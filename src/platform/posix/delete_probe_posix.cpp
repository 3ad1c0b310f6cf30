#include <unistd.h>

#include "platform/delete_probe.h"

namespace tw {

// Deleting a name needs write access to its folder; an open file never stops it here.
bool IsFreeToDelete(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace tw
