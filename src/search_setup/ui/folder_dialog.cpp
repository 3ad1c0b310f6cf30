/*
 * Lets the user pick folders in a tree, in one of two modes. If SetFolderList is called before the
 * dialog opens, the dialog works in check-box mode: the given folders are selected in the tree,
 * the combo box is hidden, and OK returns the ticked folders plus those the tree could not show.
 * Otherwise the tree selection and the combo box text follow each other. On OK the typed path is
 * checked, creation is offered when the folder is missing, and the path is added to the shared
 * recent list.
 */
#include "search_setup/ui/folder_dialog.h"

#include "base/trim_blanks.h"
#include "search_setup/folder_creation.h"
#include "search_setup/folder_paths.h"
#include "search_setup/recent_folders.h"
#include "framework/dialog_placement.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

constexpr wchar_t kAskCreate[] = L"Selected directory does not exist!\nDo you want create it?";
constexpr wchar_t kCreateFailed[] = L"Error occured while creating directory ";

bool FolderExists(IFileSystem& files, const std::string& path) {
    DirEntry info;
    // Any path the file system reports information for counts as existing.
    return files.GetInfo(path, info);
}

std::wstring ControlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // GetWindowTextW writes at most length characters plus the terminator; the string is then cut
    // to length.
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

// recent_ refers to the caller's list, which must outlive the dialog and receives the folders
// remembered on OK.
CFolderDlg::CFolderDlg(IFileSystem& files, std::vector<std::string>& recentFolders)
    : CDialog(IDD_FOLDER), files_(files), recent_(recentFolders) {}

void CFolderDlg::SetFolderList(std::vector<std::string> folders) {
    folders_ = std::move(folders);
    // OnInitDialog reads this flag, so the list must be given before the dialog is shown.
    checkBoxMode_ = true;
}

bool CFolderDlg::OnInitDialog() {
    // The dialog's designed size becomes its smallest tracking size; see OnMessage.
    minimum_ = WindowSize(Handle());
    if (checkBoxMode_) {
        // Without the combo box the tree takes its place.
        RECT combo{}, tree{};
        GetWindowRect(Item(IDC_FOLDER_COMBO), &combo);
        GetWindowRect(Item(IDC_FOLDER_TREE), &tree);
        // Both rectangles are turned into dialog coordinates, so the new tree height (combo bottom
        // minus tree top) covers the hidden combo box.
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&combo), 2);
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&tree), 2);
        SetWindowPos(Item(IDC_FOLDER_TREE), nullptr, 0, 0, tree.right - tree.left,
                     combo.bottom - tree.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_FOLDER_TREE), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    layout_.Add(Item(IDC_FOLDER_COMBO), kAnchorLeft | kAnchorRight | kAnchorBottom);
    // OK goes with Cancel, or a larger dialog would have the tree grow over it.
    layout_.Add(Item(IDOK), kAnchorRight | kAnchorBottom);
    layout_.Add(Item(IDCANCEL), kAnchorRight | kAnchorBottom);

    // Filling the tree may report selection changes; the given path must survive them.
    const std::string start = path_;
    tree_.Attach(Item(IDC_FOLDER_TREE), checkBoxMode_, files_);
    tree_.Fill();
    HWND combo = Item(IDC_FOLDER_COMBO);
    if (checkBoxMode_) {
        ShowWindow(combo, SW_HIDE);
        unshown_.clear();
        // A folder the tree cannot select is kept in unshown_ for OnOK to return.
        for (const std::string& folder : folders_)
            if (!tree_.SelectPath(folder))
                unshown_.push_back(folder);
    } else {
        path_ = start;
        const bool found = tree_.SelectPath(start);
        for (const std::string& folder : recent_)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(folder).c_str()));
        // A folder that is not (or no longer) there is still offered as it was given.
        if (!found && !start.empty()) {
            // SelectPath can report selections too, which overwrite path_, so the given path is
            // set back here.
            path_ = start;
            SetWindowTextW(combo, Widen(start).c_str());
        }
    }
    CentreOverOwner(Handle());
    return true;
}

bool CFolderDlg::OnCommand(int id, int code, HWND control) {
    if (id == IDC_FOLDER_COMBO && code == CBN_SELCHANGE) {
        HWND combo = Item(IDC_FOLDER_COMBO);
        const auto index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR)
            return true;
        const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
        if (length == CB_ERR)
            return true;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        // During CBN_SELCHANGE the edit part still holds the old text, so the picked entry is read
        // from the list.
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        tree_.SelectPath(Narrow(text));
        // The combo box shows the picked entry itself once this notification returns.
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

bool CFolderDlg::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->hwndFrom == tree_.Handle() &&
        (header->code == TVN_SELCHANGEDW || header->code == TVN_SELCHANGEDA)) {
        // NMTREEVIEWA and NMTREEVIEWW keep itemNew.hItem at the same offset, so the wide cast
        // serves both codes.
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
        path_ = tree_.PathOf(change->itemNew.hItem);
        if (!checkBoxMode_)
            SetDlgItemTextW(Handle(), IDC_FOLDER_COMBO, Widen(path_).c_str());
        result = 0;
        return true;
    }
    return tree_.OnNotify(header, result);
}

void CFolderDlg::OnSize(UINT type, int, int) {
    if (type != SIZE_MINIMIZED)
        layout_.Resize();
}

bool CFolderDlg::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    // WM_GETMINMAXINFO can arrive before OnInitDialog has set minimum_. A zero width leaves the
    // default limits in place.
    if (message != WM_GETMINMAXINFO || minimum_.cx == 0)
        return false;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {minimum_.cx, minimum_.cy};
    result = 0;
    return true;
}

void CFolderDlg::OnOK() {
    if (checkBoxMode_) {
        folders_.clear();
        tree_.CollectChecked(folders_);
        // What the tree could not show (a network path, a drive that is not there) the user
        // could not untick either: it stays chosen.
        folders_.insert(folders_.end(), unshown_.begin(), unshown_.end());
        EndDialog(IDOK);
        return;
    }
    // An empty path is accepted as it is and is not remembered.
    std::string path = TrimBlanks(Narrow(ControlText(Item(IDC_FOLDER_COMBO))));
    if (!path.empty()) {
        // If creation fails, the dialog stays open.
        if (!EnsureExists(path))
            return;
        RememberFolder(recent_, path);
    }
    // path_ takes the path as EnsureExists left it, which may now end in an added backslash.
    path_ = path;
    EndDialog(IDOK);
}

bool CFolderDlg::EnsureExists(std::string& path) {
    if (FolderExists(files_, path))
        return true;
    // The backslash is added before the question, so a path kept after "No" also ends in one.
    // Example: "D:\New\Sub" becomes "D:\New\Sub\", and after "Yes" the folders "D:\New" and
    // "D:\New\Sub" are created in turn.
    path = WithTrailingBackslash(path);
    std::wstring caption = ControlText(Handle());
    if (MessageBoxW(Handle(), kAskCreate, caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;  // the path is kept as it is
    const auto exists = [this](const std::string& level) { return FolderExists(files_, level); };
    const FolderCreator creator{exists, [](const std::string& level) {
                                    return CreateDirectoryW(ToLongPath(level).c_str(), nullptr) !=
                                           FALSE;
                                }};
    // The level named in the message is the first that could not be made; the levels made before
    // it remain.
    if (const auto failed = CreateMissingFolders(path, creator)) {
        const std::wstring message = kCreateFailed + Widen(*failed);
        MessageBoxW(Handle(), message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace tw
