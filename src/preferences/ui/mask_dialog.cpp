/*
 * Edits one mask group's name and patterns in a modal dialog. OnOK checks the typed text with
 * CheckMaskGroupText and then either refuses it, pointing at the offending box, or stores both
 * texts and closes with IDOK.
 */
#include "preferences/ui/mask_dialog.h"

#include "platform/win32/utf16.h"
#include "preferences/ui/preferences_page.h"
#include "resource.h"
#include "search/mask_groups.h"

namespace tw {
namespace {

std::string EditText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(edit);
    // The extra character leaves room for the terminator that GetWindowTextW writes, and the
    // resize drops it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return Narrow(text);
}

}  // namespace

CMaskDlg::CMaskDlg(std::string name, std::string patterns)
    : CDialog(IDD_MASK), name_(std::move(name)), patterns_(std::move(patterns)) {}

bool CMaskDlg::OnInitDialog() {
    SetDlgItemTextW(Handle(), IDC_MASK_NAME, Widen(name_).c_str());
    SetDlgItemTextW(Handle(), IDC_MASK_PATTERNS, Widen(patterns_).c_str());
    return true;
}

void CMaskDlg::OnOK() {
    const std::string name = EditText(Handle(), IDC_MASK_NAME);
    const std::string patterns = EditText(Handle(), IDC_MASK_PATTERNS);
    UINT refusal = 0;
    // The patterns box is blamed unless the name itself holds the offending text; a TAB in the
    // name, for instance, moves the focus to the name box.
    int control = IDC_MASK_PATTERNS;
    switch (CheckMaskGroupText(name, patterns)) {
        case MaskTextProblem::kNone:
            break;
        case MaskTextProblem::kTab:
            refusal = IDS_MASK_TEXT_TAB;
            if (name.find('\t') != std::string::npos)
                control = IDC_MASK_NAME;
            break;
        case MaskTextProblem::kStateMark:
            refusal = IDS_MASK_TEXT_MARK;
            if (name.find(";=") != std::string::npos)
                control = IDC_MASK_NAME;
            break;
        case MaskTextProblem::kEmptyPatterns:
            refusal = IDS_MASK_TEXT_EMPTY;
            break;
    }
    // A refusal keeps the dialog open and leaves name_ and patterns_ at the values it was opened
    // with.
    if (refusal) {
        RefuseValue(Handle(), refusal, control);
        return;
    }
    name_ = name;
    patterns_ = patterns;
    EndDialog(IDOK);
}

}  // namespace tw
