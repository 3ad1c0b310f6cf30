#include "platform/win32/utf16.h"

#include <windows.h>

namespace tw {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // A failed measuring call returns 0, so the result is then an empty string.
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(),
                        length);
    return result;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                           nullptr, 0, nullptr, nullptr);
    // As with Widen, a length of 0 from a failed call gives "".
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), result.data(),
                        length, nullptr, nullptr);
    return result;
}

std::wstring ToLongPath(std::string_view utf8Path) {
    std::wstring path = Widen(utf8Path);
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    const bool driveAbsolute = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    const bool unc = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
    // Paths shorter than MAX_PATH - 12 (248 characters) and paths already prefixed come back as
    // they are. A 300-character "C:\..." path becomes "\\?\C:\...", and "\\server\share\..."
    // becomes "\\?\UNC\server\share\...".
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\"))
        return path;
    if (driveAbsolute)
        return L"\\\\?\\" + path;
    if (unc)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

}  // namespace tw
