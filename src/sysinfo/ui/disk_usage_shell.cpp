#include "sysinfo/ui/disk_usage_shell.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win32/utf16.h"

namespace tw {

void FillUsageDriveBox(HWND box) {
    wchar_t roots[512] = L"";
    const DWORD length = GetLogicalDriveStringsW(ARRAYSIZE(roots) - 1, roots);
    HIMAGELIST images = nullptr;
    for (const wchar_t* root = roots; length > 0 && length < ARRAYSIZE(roots) && *root;
         root += wcslen(root) + 1) {
        if (GetDriveTypeW(root) != DRIVE_FIXED) {
            continue;
        }
        SHFILEINFOW info{};
        const auto list = SHGetFileInfoW(root, 0, &info, sizeof(info),
                                         SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        if (!list) {
            continue;
        }
        images = reinterpret_cast<HIMAGELIST>(list);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
        item.iItem = -1;
        item.pszText = info.szDisplayName;
        item.iImage = item.iSelectedImage = info.iIcon;
        item.lParam = static_cast<LPARAM>(root[0]);
        SendMessageW(box, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The system's image list is shared: the box shows it and never destroys it.
    if (images) {
        SendMessageW(box, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

std::string SelectedUsageDrive(HWND box) {
    const auto index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    if (index < 0) {
        return {};
    }
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_LPARAM;
    item.iItem = index;
    if (!SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) || item.lParam == 0) {
        return {};
    }
    return Narrow(std::wstring(1, static_cast<wchar_t>(item.lParam)) + L":\\");
}

void ShellOpen(HWND owner, const std::string& path) {
    ShellExecuteW(owner, L"open", Widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShellOpenContainingFolder(HWND owner, const std::string& path) {
    std::string folder = path;
    while (folder.size() > 3 && folder.back() == '\\') {
        folder.pop_back();
    }
    const std::size_t cut = folder.find_last_of('\\');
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
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = owner;
    info.lpVerb = L"properties";
    info.lpFile = wide.c_str();
    info.nShow = SW_SHOW;
    ShellExecuteExW(&info);
}

}  // namespace tw
