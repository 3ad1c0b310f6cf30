/*
 * Edits the folder list and five search flags. The constructor and SetFlags load the state,
 * OnInitDialog shows it, and OnOK reads it back into the same members before ending with IDOK. The
 * getters therefore return the user's choices only after OK; Cancel leaves the values that were
 * loaded. Folders are shown one per line, each followed by a semicolon. On OK every line break
 * becomes a semicolon before FoldersOfValue splits the text.
 */
#include "dialogs/ui/search_params_dialog.h"

#include "app/command_line_reader.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

void SetCheck(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
bool GetCheck(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

CSearchParamsDialog::CSearchParamsDialog(std::vector<std::string> folders)
    : CDialog(IDD_SEARCH_PARAMS), folders_(std::move(folders)) {}

void CSearchParamsDialog::SetFlags(bool duplicates, bool byMask, bool byDate, bool bySize,
                                   bool images) {
    duplicates_ = duplicates;
    byMask_ = byMask;
    byDate_ = byDate;
    bySize_ = bySize;
    images_ = images;
}

bool CSearchParamsDialog::OnInitDialog() {
    std::string text;
    // Empty entries are not shown; each folder is followed by ";" and CRLF so that the text can be
    // read back the same way on OK.
    for (const std::string& folder : folders_) {
        if (folder.empty()) continue;
        text += folder + ";\r\n";
    }
    SetDlgItemTextW(Handle(), IDC_PARAMS_FOLDERS, Widen(text).c_str());
    SetCheck(Handle(), IDC_PARAMS_DUPLICATES, duplicates_);
    SetCheck(Handle(), IDC_PARAMS_BY_MASK, byMask_);
    SetCheck(Handle(), IDC_PARAMS_BY_DATE, byDate_);
    SetCheck(Handle(), IDC_PARAMS_BY_SIZE, bySize_);
    SetCheck(Handle(), IDC_PARAMS_IMAGES, images_);
    return true;
}

bool CSearchParamsDialog::OnCommand(int id, int code, HWND control) {
    // Returning true marks the button as handled, so the base OnCommand never sees it.
    if (id == IDC_PARAMS_OPTIONS) return true;  // the preferences arrive with their own dialog
    return CDialog::OnCommand(id, code, control);
}

void CSearchParamsDialog::OnOK() {
    const int length = GetWindowTextLengthW(Item(IDC_PARAMS_FOLDERS));
    // One extra character leaves room for the terminator that GetDlgItemTextW writes; the next
    // step trims the string back to the reported length.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetDlgItemTextW(Handle(), IDC_PARAMS_FOLDERS, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    // Both CR and LF become ';', so "C:\a;" plus CRLF turns into "C:\a;;;". Any empty folder this
    // produces is skipped below.
    for (auto& c : text)
        if (c == L'\r' || c == L'\n') c = L';';
    folders_.clear();
    for (std::string folder : FoldersOfValue(Narrow(text))) {
        if (folder.empty()) continue;
        // A missing trailing separator is added, so "C:\data" becomes "C:\data\"; a path that
        // already ends in '/' is kept as it is.
        if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
        folders_.push_back(std::move(folder));
    }
    duplicates_ = GetCheck(Handle(), IDC_PARAMS_DUPLICATES);
    byMask_ = GetCheck(Handle(), IDC_PARAMS_BY_MASK);
    byDate_ = GetCheck(Handle(), IDC_PARAMS_BY_DATE);
    bySize_ = GetCheck(Handle(), IDC_PARAMS_BY_SIZE);
    images_ = GetCheck(Handle(), IDC_PARAMS_IMAGES);
    EndDialog(IDOK);
}

}  // namespace tw
