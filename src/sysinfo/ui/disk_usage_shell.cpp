/*
 * Wraps three shell actions on a UTF-8 path: each one widens the path to UTF-16 and hands it to
 * ShellExecuteW or ShellExecuteExW with the given owner window, ignoring the result.
 */
#include "sysinfo/ui/disk_usage_shell.h"

#include <shellapi.h>

#include "platform/win32/utf16.h"

namespace tw {

void ShellOpen(HWND owner, const std::string& path) {
    ShellExecuteW(owner, L"open", Widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShellOpenContainingFolder(HWND owner, const std::string& path) {
    std::string folder = path;
    // Trailing backslashes are dropped, but never below three characters, so "C:\" keeps its own;
    // "D:\A\B\" becomes "D:\A\B", and the cut after the last backslash then leaves "D:\A\".
    while (folder.size() > 3 && folder.back() == '\\') {
        folder.pop_back();
    }
    const std::size_t cut = folder.find_last_of('\\');
    // A path with no backslash at all has no containing folder, and nothing is opened.
    if (cut == std::string::npos) {
        return;
    }
    folder.erase(cut + 1);
    ShellExecuteW(owner, L"open", Widen(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShellShowProperties(HWND owner, const std::string& path) {
    const std::wstring wide = Widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_INVOKEIDLIST sends the "properties" verb through the item's shell context menu.
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = owner;
    info.lpVerb = L"properties";
    info.lpFile = wide.c_str();
    info.nShow = SW_SHOW;
    ShellExecuteExW(&info);
}

}  // namespace tw
