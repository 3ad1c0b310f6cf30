/*
 * Tells whether a path could be deleted now: it opens the entry itself (a link, not its target)
 * with delete access only, and succeeds only if that open does.
 */
#include <windows.h>

#include "platform/delete_probe.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

bool IsFreeToDelete(const std::string& path) {
    CFileHandle file(CreateFileW(ToLongPath(path).c_str(), DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return static_cast<bool>(file);
}

}  // namespace tw
