/*
 * Runs a Win32 tree-view control as the CFolderTreeNodes that the shared tree rules walk and edit:
 * PathOfItem, FollowPath, LoadChildren, CollectCheckedPaths and ApplyClickTick. Attach sets or
 * clears the check-box style and subclasses the control. Fill then builds the top level, and each
 * folder's sub-folders are listed only the first time it is opened. Until then a drive item has a
 * placeholder child with item data 0, while each real item's data is a 1-based index into names_,
 * where its folder name is kept. Tick changes made with the mouse or the space key are handed to
 * the rules after the control's own handling, through a posted message.
 */
#include "search_setup/ui/folder_tree.h"

#include <shellapi.h>

#include "base/text_case.h"
#include "search_setup/folder_listing.h"
#include "search_setup/folder_paths.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"

namespace tw {
namespace {

// Posted to the tree after a click or the space key may have changed an item's tick: by then
// the control has applied the change. wParam: the tick before, lParam: the item.
constexpr UINT kApplyTick = WM_APP + 71;
constexpr UINT_PTR kSubclassId = 0x7466;  // one subclass per tree

// Both casts only change the handle's type between the rules' TreeItem and the control's
// HTREEITEM.
HTREEITEM AsHandle(TreeItem item) {
    return reinterpret_cast<HTREEITEM>(item);
}
TreeItem AsItem(HTREEITEM handle) {
    return reinterpret_cast<TreeItem>(handle);
}

// The system's small icon of a folder, closed or open; -1 when the shell has none.
int FolderIcon(const std::wstring& path, bool open) {
    SHFILEINFOW info{};
    // SHGFI_SYSICONINDEX gives an index into the system image list that Fill attaches to the tree,
    // so the index can be used directly as an item image.
    const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags))
        return -1;
    return info.iIcon;
}

}  // namespace

CFolderTree::~CFolderTree() {
    // Removing the subclass here stops the control from calling SubclassProc with a pointer to a
    // destroyed object.
    Detach();
}

void CFolderTree::Attach(HWND tree, bool checkBoxes, IFileSystem& files) {
    // Detaching first means a second Attach does not leave the previous control subclassed with
    // this pointer.
    Detach();
    tree_ = tree;
    files_ = &files;
    checkBoxes_ = checkBoxes;
    if (!tree_)
        return;
    // The style is set both ways, so attaching again without check boxes removes the style left by
    // an earlier Attach.
    const LONG_PTR style = GetWindowLongPtrW(tree_, GWL_STYLE);
    // Check boxes must be switched on after creation and before the first item.
    SetWindowLongPtrW(tree_, GWL_STYLE,
                      checkBoxes ? (style | TVS_CHECKBOXES) : (style & ~TVS_CHECKBOXES));
    // The object's address is the subclass data that SubclassProc casts back, so this object must
    // outlive the subclass or be detached first.
    SetWindowSubclass(tree_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void CFolderTree::Detach() {
    if (tree_ && IsWindow(tree_))
        RemoveWindowSubclass(tree_, SubclassProc, kSubclassId);
    tree_ = nullptr;
}

void CFolderTree::Fill(const std::string& root) {
    if (!tree_)
        return;
    // Label editing is switched off on every Fill, so items cannot be renamed in place.
    SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) & ~TVS_EDITLABELS);
    // Deleting TVI_ROOT removes every item. names_ and root_ are reset along with them, so the new
    // items' indices start at 1 again.
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    names_.clear();
    root_.clear();
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the call returns the system small image list, and
    // SHGFI_USEFILEATTRIBUTES keeps it from touching the drive.
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));

    if (root.empty()) {
        wchar_t drives[256] = L"";
        // The drive list is a series of strings, each ending in a null, with an extra null at the
        // end. For example, C and D give "C:\", null, "D:\", null, which is a length of 8. A
        // result of 0, or one at least the buffer's size (the list did not fit), leaves the tree
        // empty.
        const DWORD length = GetLogicalDriveStringsW(ARRAYSIZE(drives) - 1, drives);
        if (length == 0 || length >= ARRAYSIZE(drives))
            return;
        // Each step moves past a name and its terminator; the empty string at the end stops the
        // loop.
        for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
            std::string name = Narrow(drive);
            // "C:\" becomes the item name "C:"; AddFolder puts the backslash back when it builds
            // the item's path.
            if (!name.empty() && name.back() == '\\')
                name.pop_back();
            // Drives are not listed here: an empty floppy or a slow network drive would stall.
            const TreeItem item = AddFolder(kNoItem, name, false);
            // A drive the shell has no icon for gets neither an item nor a placeholder.
            if (item != kNoItem)
                AddPlaceholder(item);
        }
        return;
    }
    // SelectPath uses a non-empty root_ to recognise a one-folder tree and compares paths against
    // it.
    root_ = WithTrailingBackslash(root);
    // The single top item is named with the whole root path minus its final character. For
    // example, root_ "D:\Data\" gives the name "D:\Data", which AddFolder with no parent turns
    // back into the root path.
    const TreeItem item = AddFolder(kNoItem, root_.substr(0, root_.size() - 1), false);
    if (item != kNoItem)
        Open(item);
}

std::string CFolderTree::PathOf(HTREEITEM item) const {
    // A null handle gives an empty path.
    return item ? PathOfItem(*this, AsItem(item)) : std::string();
}

bool CFolderTree::SelectPath(const std::string& path) {
    if (!tree_)
        return false;
    TreeItem from = kNoItem;
    std::string below = path;
    if (!root_.empty()) {
        // A one-folder tree: the path is followed below its root item.
        const std::string folder = WithTrailingBackslash(path);
        from = FirstChild(kNoItem);
        // The prefix test is case-insensitive. For example, root_ "D:\Data\" with path "d:\data\a"
        // matches, and leaves "a\" to follow below the root item.
        if (from == kNoItem || !UpperCaseText(folder).starts_with(UpperCaseText(root_)))
            return false;
        below = folder.substr(root_.size());
    }
    PathMatch match;
    // A path equal to the root selects the root item itself as a whole match, without a walk.
    if (from != kNoItem && below.empty())
        match = {from, true};
    else
        match = FollowPath(
            *this, below, [this](TreeItem item) { Open(item); }, from);
    // When not even the first level matches, the selection is left as it was.
    if (match.deepest == kNoItem)
        return false;
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(match.deepest));
    SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, static_cast<LPARAM>(match.deepest));
    // A partial match still selects and scrolls to the deepest level found, but only a whole match
    // ticks that level and returns true.
    if (!match.whole)
        return false;
    if (checkBoxes_)
        SetChecked(match.deepest, true);
    return true;
}

void CFolderTree::CheckPaths(const std::vector<std::string>& folders) {
    // The result of each SelectPath is ignored, so a folder that is not found does not stop the
    // rest.
    for (const std::string& folder : folders)
        SelectPath(folder);
}

void CFolderTree::CollectChecked(std::vector<std::string>& folders) const {
    CollectCheckedPaths(*this, folders);
}

bool CFolderTree::OnNotify(const NMHDR* header, LRESULT& result) {
    // Notifications from any other control are left to the caller by returning false.
    if (!tree_ || header->hwndFrom != tree_)
        return false;
    if (header->code == TVN_ITEMEXPANDINGW || header->code == TVN_ITEMEXPANDINGA) {
        // Both the W and the A code are read as NMTREEVIEWW. Only action and itemNew.hItem are
        // used, and they sit at the same offsets in both layouts.
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
        // Only expanding loads anything; collapsing keeps the children that were loaded.
        if (change->action & TVE_EXPAND)
            Load(AsItem(change->itemNew.hItem));
        // FALSE lets the expansion go ahead.
        result = FALSE;
        return true;
    }
    return false;
}

void CFolderTree::Open(TreeItem item) {
    Load(item);
    // Loading before TVM_EXPAND makes the children exist when the item opens; the expanding
    // notification then finds them and returns at once.
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(item));
}

void CFolderTree::Load(TreeItem item) {
    const TreeItem first = FirstChild(item);
    // Finding a real first child means the item is loaded already. An item with no children at
    // all, such as the root item from Fill, is loaded. Without a file system nothing is listed.
    if ((first != kNoItem && !IsPlaceholder(first)) || !files_)
        return;  // loaded already
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Redrawing is turned off while the children are inserted, then turned on again and the whole
    // control repainted.
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    IFileSystem& files = *files_;
    // LoadChildren gets two functions bound to the file system: one gives the sub-folder names of
    // a folder, the other tells whether a folder has a sub-folder.
    LoadChildren(*this, item,
                 {[&files](const std::string& folder) { return SubfolderNames(files, folder); },
                  [&files](const std::string& folder) { return HasSubfolder(files, folder); }});
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
    SetCursor(previous);
}

LRESULT CALLBACK CFolderTree::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CFolderTree*>(data);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // Without check boxes, clicks go straight to the default handling.
            if (!self->checkBoxes_)
                break;
            TVHITTESTINFO hit{};
            hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            SendMessageW(window, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // Only a click on the check box changes a tick; a click on the name just selects.
            if (!hit.hItem || !(hit.flags & TVHT_ONITEMSTATEICON))
                break;
            // The tick is recorded before the default handling toggles it, so kApplyTick can tell
            // whether the control really changed it.
            const bool before = self->IsChecked(AsItem(hit.hItem));
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            PostMessageW(window, kApplyTick, before, reinterpret_cast<LPARAM>(hit.hItem));
            return result;
        }
        case WM_KEYDOWN: {
            if (!self->checkBoxes_ || wParam != VK_SPACE)
                break;
            const auto selected =
                static_cast<TreeItem>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_CARET, 0));
            if (selected == kNoItem)
                break;
            const bool before = self->IsChecked(selected);
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            PostMessageW(window, kApplyTick, before, static_cast<LPARAM>(selected));
            return result;
        }
        case kApplyTick: {
            const auto item = static_cast<TreeItem>(lParam);
            // The item may be gone (the tree was filled again) or its tick unchanged.
            TVITEMW probe{};
            probe.mask = TVIF_HANDLE | TVIF_STATE;
            probe.hItem = AsHandle(item);
            // ApplyClickTick runs only when the item still answers TVM_GETITEMW and its tick
            // differs from the one before. For example, wParam 0 with the item now ticked runs it.
            if (SendMessageW(window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&probe)) &&
                self->IsChecked(item) != (wParam != 0))
                ApplyClickTick(*self, item);
            return 0;
        }
        case WM_NCDESTROY:
            // The handle is cleared as well as the subclass, so a later Detach does nothing to a
            // destroyed window.
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            self->tree_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

TreeItem CFolderTree::FirstChild(TreeItem parent) const {
    if (parent == kNoItem)
        return static_cast<TreeItem>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    return static_cast<TreeItem>(
        SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(parent)));
}

TreeItem CFolderTree::NextSibling(TreeItem item) const {
    return static_cast<TreeItem>(
        SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item)));
}

TreeItem CFolderTree::Parent(TreeItem item) const {
    return static_cast<TreeItem>(
        SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_PARENT, static_cast<LPARAM>(item)));
}

std::string CFolderTree::Name(TreeItem item) const {
    TVITEMW data{};
    data.mask = TVIF_HANDLE | TVIF_PARAM;
    data.hItem = AsHandle(item);
    if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return {};
    const auto index = static_cast<size_t>(data.lParam);
    // Item data i maps to names_[i - 1]. A placeholder's 0, or an index past the end, gives an
    // empty name.
    return index >= 1 && index <= names_.size() ? names_[index - 1] : std::string();
}

bool CFolderTree::IsPlaceholder(TreeItem item) const {
    TVITEMW data{};
    data.mask = TVIF_HANDLE | TVIF_PARAM;
    data.hItem = AsHandle(item);
    // If the item cannot be read, it does not count as a placeholder.
    return SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) &&
           data.lParam == 0;
}

bool CFolderTree::IsChecked(TreeItem item) const {
    const auto state = static_cast<UINT>(
        SendMessageW(tree_, TVM_GETITEMSTATE, static_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    // The state image index sits in bits 12 to 15, the same shift that INDEXTOSTATEIMAGEMASK uses.
    // Index 2 is ticked and 1 unticked, as SetChecked writes them.
    return (state >> 12) == 2;
}

void CFolderTree::SetChecked(TreeItem item, bool checked) {
    // Without check boxes nothing is written, so items get no state image.
    if (!checkBoxes_)
        return;
    TVITEMW data{};
    data.mask = TVIF_HANDLE | TVIF_STATE;
    data.hItem = AsHandle(item);
    data.stateMask = TVIS_STATEIMAGEMASK;
    data.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

TreeItem CFolderTree::AddFolder(TreeItem parent, const std::string& name, bool checked) {
    const std::string path =
        WithTrailingBackslash(parent == kNoItem ? name : PathOfItem(*this, parent) + name);
    const std::wstring widePath = Widen(path);
    const int icon = FolderIcon(widePath, false);
    const int openIcon = FolderIcon(widePath, true);
    // A folder the shell has no icons for is skipped before names_ grows, so it takes no index.
    if (icon < 0 || openIcon < 0)
        return kNoItem;  // the shell cannot show it

    // The item data is names_'s size after this push, which makes it 1-based. names_ only grows
    // between Fills, and a deque keeps its earlier strings in place as it grows, so every item's
    // index stays valid.
    names_.push_back(name);
    std::wstring text = Widen(name);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent == kNoItem ? TVI_ROOT : AsHandle(parent);
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The wide text buffer lives until the insert message returns, so the control can copy the
    // text from it.
    insert.item.pszText = text.data();
    insert.item.iImage = icon;
    insert.item.iSelectedImage = openIcon;
    insert.item.lParam = static_cast<LPARAM>(names_.size());
    const auto item = static_cast<TreeItem>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (item != kNoItem && checked)
        SetChecked(item, true);
    return item;
}

void CFolderTree::AddPlaceholder(TreeItem parent) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = AsHandle(parent);
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // Item data 0 marks the placeholder that IsPlaceholder and Load recognise. The text buffer is
    // writable because pszText is not const.
    wchar_t empty[1] = L"";
    insert.item.pszText = empty;
    insert.item.lParam = 0;
    SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
}

void CFolderTree::Remove(TreeItem item) {
    // TVM_DELETEITEM also deletes the item's children; their names_ entries stay until the next
    // Fill.
    SendMessageW(tree_, TVM_DELETEITEM, 0, static_cast<LPARAM>(item));
}

}  // namespace tw
