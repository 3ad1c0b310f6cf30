/*
 * Fills and reads a ComboBoxEx of drive roots. FillFixedDriveBox adds one item for each
 * well-formed root the shell can describe, and stores only the root's letter as the item data.
 * DriveBoxRoot and SelectedDriveRoot rebuild "X:\" from that letter, so the box keeps no strings
 * of its own.
 */
#include "sysinfo/ui/fixed_drive_box.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win32/utf16.h"

namespace tw {
namespace {

// An item keeps its drive letter as its data: roots are always "X:\".
bool IsDriveRoot(const std::string& root) {
    // Exactly three characters: an ASCII letter, a colon and a backslash; "C:" and "C:\Windows"
    // are skipped.
    return root.size() == 3 && root[1] == ':' && root[2] == '\\' &&
           ((root[0] >= 'A' && root[0] <= 'Z') || (root[0] >= 'a' && root[0] <= 'z'));
}

}  // namespace

void FillFixedDriveBox(HWND box, const std::vector<std::string>& roots) {
    HIMAGELIST images = nullptr;
    for (const std::string& root : roots) {
        if (!IsDriveRoot(root))
            continue;
        SHFILEINFOW info{};
        // With SHGFI_SYSICONINDEX the call returns the system image list handle, or zero on
        // failure, and such a root is left out.
        const auto list = SHGetFileInfoW(Widen(root).c_str(), 0, &info, sizeof(info),
                                         SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        if (!list)
            continue;
        // The handle from the last successful call is the one given to the box.
        images = reinterpret_cast<HIMAGELIST>(list);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
        // An index of -1 appends, so the items keep the order of roots.
        item.iItem = -1;
        item.pszText = info.szDisplayName;
        item.iImage = item.iSelectedImage = info.iIcon;
        // The cast goes through unsigned char so the letter's code stays positive; a letter is
        // never 0, which DriveBoxRoot reads as an item without data.
        item.lParam = static_cast<LPARAM>(static_cast<unsigned char>(root[0]));
        SendMessageW(box, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The system's image list is shared: the box shows it and never destroys it.
    if (images)
        SendMessageW(box, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // -1 leaves no item selected, so SelectedDriveRoot returns empty until the user picks a drive.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

std::string DriveBoxRoot(HWND box, int index) {
    // CB_GETCURSEL returns -1 when nothing is selected, and that case lands here.
    if (index < 0)
        return {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_LPARAM;
    item.iItem = index;
    // Both a failed lookup and zero data give an empty root.
    if (!SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) || item.lParam == 0)
        return {};
    return std::string(1, static_cast<char>(item.lParam)) + ":\\";
}

std::string SelectedDriveRoot(HWND box) {
    return DriveBoxRoot(box, static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
}

}  // namespace tw
