/*
 * Wraps a list box of folder paths with a context menu for adding, changing and deleting lines.
 * Attach subclasses the box so its context menu, the menu's WM_COMMAND ids and double-clicks reach
 * this object. Detach, also run by the destructor, removes the subclass again. Add and Change run
 * the folder dialog through ChooseFolder with the recent-folders list and file system given to
 * Attach; an empty result means Cancel and leaves the box as it was. The object keeps no copy of
 * the lines: it reads and writes them in the box as UTF-16 through Widen and Narrow. Attach must
 * come before the other calls.
 */
#include "search_setup/ui/folder_list_box.h"

#include <commctrl.h>

#include "search_setup/recent_folders.h"
#include "search_setup/ui/folder_dialog.h"
#include "platform/win32/raii.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

// Identifies this class's subclass on the list box; Detach and WM_NCDESTROY remove it by the same
// id and procedure.
constexpr UINT_PTR kSubclassId = 0x7467;

}  // namespace

CFolderListBox::~CFolderListBox() {
    // Removing the subclass here stops the list box from calling SubclassProc with a pointer to a
    // destroyed object.
    Detach();
}

void CFolderListBox::Attach(HWND listBox, std::vector<std::string>& recentFolders,
                            IFileSystem& files) {
    // Detaching first means a second Attach does not leave the previous box subclassed with this
    // pointer.
    Detach();
    listBox_ = listBox;
    recent_ = &recentFolders;
    files_ = &files;
    // The object's address is the subclass data that SubclassProc casts back, so this object must
    // outlive the subclass or be detached first.
    if (listBox_)
        SetWindowSubclass(listBox_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void CFolderListBox::Detach() {
    // RemoveWindowSubclass is only called while the window still exists; a handle whose window is
    // gone is just dropped.
    if (listBox_ && IsWindow(listBox_))
        RemoveWindowSubclass(listBox_, SubclassProc, kSubclassId);
    listBox_ = nullptr;
}

void CFolderListBox::SetFolders(const std::vector<std::string>& folders) {
    // The box is emptied first, so the given list replaces the lines instead of adding to them.
    SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);
    for (const std::string& folder : folders)
        SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(folder).c_str()));
}

std::vector<std::string> CFolderListBox::Folders() const {
    std::vector<std::string> folders;
    // On failure LB_GETCOUNT gives LB_ERR, which is negative, so the loop does not run and the
    // result is empty.
    const auto count = SendMessageW(listBox_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        folders.push_back(Line(i));
    return folders;
}

int CFolderListBox::Selected() const {
    const auto index = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    // LB_ERR, meaning no selection, becomes -1, the value callers test with index < 0.
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

std::string CFolderListBox::Line(int index) const {
    // An index outside the box gives LB_ERR and so an empty string.
    const auto length = SendMessageW(listBox_, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return {};
    // One extra character leaves room for the terminator that LB_GETTEXT writes; the resize below
    // drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(listBox_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return Narrow(text);
}

std::string CFolderListBox::ChooseFolder(const std::string& path) {
    // Before Attach there is no dialog to run, and callers treat the empty result as Cancel.
    if (!recent_ || !files_)
        return {};
    CFolderDlg dialog(*files_, *recent_);
    dialog.SetPath(path);
    // The dialog is owned by the top-level window that holds the list box, so it is modal over
    // that whole window.
    if (dialog.DoModal(GetAncestor(listBox_, GA_ROOT)) != IDOK)
        return {};
    return dialog.Path();
}

void CFolderListBox::AddFolder() {
    const std::string path = ChooseFolder({});
    // Nothing is added after Cancel, or when FindEntryStartingWith reports an index for the path
    // among the current lines.
    if (path.empty() || FindEntryStartingWith(Folders(), path) >= 0)
        return;
    // No index is passed, so the list box decides where the line goes.
    SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(path).c_str()));
}

void CFolderListBox::ChangeSelected() {
    const int index = Selected();
    if (index < 0)
        return;
    // The dialog starts from the selected line's folder; Cancel leaves that line untouched.
    const std::string path = ChooseFolder(Line(index));
    if (path.empty())
        return;
    // The text is replaced by deleting the line and inserting the new one at the same index, which
    // LB_INSERTSTRING keeps. Because the delete drops the selection, it is set again afterwards.
    SendMessageW(listBox_, LB_DELETESTRING, index, 0);
    SendMessageW(listBox_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Widen(path).c_str()));
    SendMessageW(listBox_, LB_SETCURSEL, index, 0);
}

void CFolderListBox::DeleteSelected() {
    const int index = Selected();
    if (index >= 0)
        SendMessageW(listBox_, LB_DELETESTRING, index, 0);
}

void CFolderListBox::ShowMenu(POINT screen) {
    // If the menu resource fails to load, no menu is shown.
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(IDR_MENU_FOLDER_LIST)));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu.Get(), 0);
    // Change and Delete act on the selected line, so they are greyed when nothing is selected; Add
    // stays enabled.
    const UINT state = Selected() < 0 ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(popup, ID_FOLDER_LIST_CHANGE, MF_BYCOMMAND | state);
    EnableMenuItem(popup, ID_FOLDER_LIST_DELETE, MF_BYCOMMAND | state);
    // The list box is the owner window, so the chosen command comes back to SubclassProc as
    // WM_COMMAND.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                   listBox_, nullptr);
}

LRESULT CALLBACK CFolderListBox::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CFolderListBox*>(data);
    switch (message) {
        case WM_CONTEXTMENU: {
            // The casts to short keep coordinates signed, because screen positions left of or
            // above the primary monitor are negative.
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // An lParam of -1 marks a menu opened from the keyboard rather than by a click.
            if (lParam == -1) {
                // From the keyboard: under the selected line, or at the box's corner.
                RECT line{};
                const int selected = self->Selected();
                if (selected < 0 || SendMessageW(window, LB_GETITEMRECT, selected,
                                                 reinterpret_cast<LPARAM>(&line)) == LB_ERR)
                    line = {};
                at = {line.left, line.bottom};
                ClientToScreen(window, &at);
            }
            self->ShowMenu(at);
            return 0;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_FOLDER_LIST_ADD:
                    self->AddFolder();
                    return 0;
                case ID_FOLDER_LIST_CHANGE:
                    self->ChangeSelected();
                    return 0;
                case ID_FOLDER_LIST_DELETE:
                    self->DeleteSelected();
                    return 0;
                default:
                    break;
            }
            break;
        case WM_LBUTTONDBLCLK: {
            // The default handling runs first, so the double-clicked line is already selected when
            // ChangeSelected reads the selection.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->ChangeSelected();
            return result;
        }
        case WM_NCDESTROY:
            // The handle is cleared as well as the subclass, so a later Detach does nothing to a
            // destroyed window.
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            self->listBox_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tw
