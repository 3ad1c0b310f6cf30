/*
 * Runs the filter dialog over a FilterCriteria and a FilterAction held in the object. OnInitDialog
 * copies them into the controls, ReadEntries copies the controls back, and OnOK also takes the
 * action from the radio buttons before closing. The two check boxes enable or disable their edit
 * fields as they are clicked. The browse button opens a folder dialog that shares the caller's
 * recent-folders list. Callers set the criteria and the action before DoModal and read them after
 * IDOK.
 */
#include "results/ui/filter_dialog.h"

#include "framework/dialog_placement.h"
#include "search_setup/ui/folder_dialog.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

struct ActionButton {
    int id;
    FilterAction action;
};

// Pairs each action's radio button with its action. OnInitDialog checks the button that matches
// action_, and OnOK reads back whichever is checked, so adding an action needs only a row here.
constexpr ActionButton kActionButtons[] = {
    {IDC_FILTER_CHECK, FilterAction::kCheck},
    {IDC_FILTER_CLEAR, FilterAction::kClear},
    {IDC_FILTER_REMOVE, FilterAction::kRemove},
    {IDC_FILTER_REMOVE_ALL_EXCEPT, FilterAction::kRemoveAllExcept},
};

// Reads an edit field as UTF-8. The buffer has room for the length plus the terminator and is then
// cut to what was copied, so a failed read gives an empty string.
std::string ItemTextOf(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return Narrow(text);
}

bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

}  // namespace

CFilterDlg::CFilterDlg(IFileSystem& files, std::vector<std::string>& recentFolders)
    : CDialog(IDD_FILTER), files_(files), recent_(recentFolders) {}

bool CFilterDlg::OnInitDialog() {
    SetDlgItemTextW(Handle(), IDC_FILTER_FOLDER, Widen(criteria_.folder).c_str());
    SetDlgItemTextW(Handle(), IDC_FILTER_MASK, Widen(criteria_.mask).c_str());
    CheckDlgButton(Handle(), IDC_FILTER_BY_FOLDER, criteria_.byFolder ? BST_CHECKED : 0);
    CheckDlgButton(Handle(), IDC_FILTER_BY_MASK, criteria_.byMask ? BST_CHECKED : 0);
    for (const ActionButton& button : kActionButtons)
        CheckDlgButton(Handle(), button.id, button.action == action_ ? BST_CHECKED : 0);
    // Runs after the check boxes are set, so each edit field starts enabled exactly when its box
    // is checked.
    EnableEdits();
    CentreOverOwner(Handle());
    return true;
}

void CFilterDlg::ReadEntries() {
    criteria_.byFolder = IsChecked(Handle(), IDC_FILTER_BY_FOLDER);
    criteria_.byMask = IsChecked(Handle(), IDC_FILTER_BY_MASK);
    criteria_.folder = ItemTextOf(Handle(), IDC_FILTER_FOLDER);
    criteria_.mask = ItemTextOf(Handle(), IDC_FILTER_MASK);
}

void CFilterDlg::EnableEdits() {
    EnableWindow(Item(IDC_FILTER_FOLDER), criteria_.byFolder);
    EnableWindow(Item(IDC_FILTER_MASK), criteria_.byMask);
}

void CFilterDlg::ChooseFolder() {
    // The folder as typed, rather than the one the dialog opened with, becomes the folder dialog's
    // start. Cancelling, or choosing an empty path, leaves the field as typed.
    ReadEntries();
    CFolderDlg folders(files_, recent_);
    folders.SetPath(criteria_.folder);
    if (folders.DoModal(Handle()) != IDOK || folders.Path().empty())
        return;
    criteria_.folder = folders.Path();
    SetDlgItemTextW(Handle(), IDC_FILTER_FOLDER, Widen(criteria_.folder).c_str());
}

bool CFilterDlg::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_FILTER_BY_FOLDER:
        case IDC_FILTER_BY_MASK:
            // Other notifications from these buttons are consumed without effect.
            if (code == BN_CLICKED) {
                ReadEntries();
                EnableEdits();
            }
            return true;
        case IDC_FILTER_BROWSE:
            if (code == BN_CLICKED)
                ChooseFolder();
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

void CFilterDlg::OnOK() {
    ReadEntries();
    // When no radio button is checked, action_ keeps the value set before the dialog opened; if
    // several were checked, the last one in the table would win.
    for (const ActionButton& button : kActionButtons)
        if (IsChecked(Handle(), button.id))
            action_ = button.action;
    EndDialog(IDOK);
}

}  // namespace tw
