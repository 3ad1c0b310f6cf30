/*
 * Shows and takes a page's size limits: two ticked limits with their edits, and a unit list. Show
 * fills the controls from SizeLimits, and OnCommand keeps each edit enabled only while its box is
 * ticked. Take reads everything into a copy, which replaces the caller's limits only when both
 * values could be read.
 */
#include "preferences/ui/size_limit_controls.h"

#include <string>

#include "platform/win32/utf16.h"
#include "preferences/limit_text.h"
#include "preferences/ui/preferences_page.h"
#include "resource.h"
#include "search/criteria.h"

namespace tw {
namespace {

std::string ControlText(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return Narrow(text);
}

bool Ticked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void EnableEdits(HWND page) {
    EnableWindow(GetDlgItem(page, IDC_PREFS_AT_LEAST), Ticked(page, IDC_PREFS_USE_AT_LEAST));
    EnableWindow(GetDlgItem(page, IDC_PREFS_AT_MOST), Ticked(page, IDC_PREFS_USE_AT_MOST));
}

// The value of a limit's edit; nothing when it is ticked and unreadable (after saying so).
bool TakeValue(HWND page, int box, int edit, std::int32_t& value) {
    // An unreadable value causes a refusal only when its box is ticked; an unticked limit keeps
    // its old number.
    const auto typed = ParseLimitText(ControlText(page, edit));
    if (typed) {
        value = *typed;
        return true;
    }
    return !Ticked(page, box) || RefuseValue(page, IDS_PREFS_SIZE_LIMIT_BAD, edit);
}

}  // namespace

void CSizeLimitControls::Show(HWND page, const SizeLimits& limits) {
    CheckDlgButton(page, IDC_PREFS_USE_AT_LEAST, limits.useLower ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_PREFS_USE_AT_MOST, limits.useUpper ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextW(page, IDC_PREFS_AT_LEAST, std::to_wstring(limits.lower).c_str());
    SetDlgItemTextW(page, IDC_PREFS_AT_MOST, std::to_wstring(limits.upper).c_str());
    HWND units = GetDlgItem(page, IDC_PREFS_SIZE_UNIT);
    // The list is emptied first, so a second Show does not add the units twice.
    SendMessageW(units, CB_RESETCONTENT, 0, 0);
    for (int unit = 0; unit < kSizeUnitCount; ++unit)
        SendMessageW(units, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(SizeUnitText(unit)).c_str()));
    // A unit below 0, or at or past kSizeUnitCount, selects the first unit.
    const int unit = limits.unit >= 0 && limits.unit < kSizeUnitCount ? limits.unit : 0;
    SendMessageW(units, CB_SETCURSEL, unit, 0);
    EnableEdits(page);
}

void CSizeLimitControls::OnCommand(HWND page, int id) {
    if (id == IDC_PREFS_USE_AT_LEAST || id == IDC_PREFS_USE_AT_MOST)
        EnableEdits(page);
}

bool CSizeLimitControls::Take(HWND page, SizeLimits& limits) const {
    SizeLimits taken = limits;
    taken.useLower = Ticked(page, IDC_PREFS_USE_AT_LEAST);
    taken.useUpper = Ticked(page, IDC_PREFS_USE_AT_MOST);
    // The lower limit is checked first; when it is refused, the upper edit is not read.
    if (!TakeValue(page, IDC_PREFS_USE_AT_LEAST, IDC_PREFS_AT_LEAST, taken.lower) ||
        !TakeValue(page, IDC_PREFS_USE_AT_MOST, IDC_PREFS_AT_MOST, taken.upper))
        return false;
    const auto unit = SendDlgItemMessageW(page, IDC_PREFS_SIZE_UNIT, CB_GETCURSEL, 0, 0);
    // With no unit selected, the previous unit is kept.
    if (unit != CB_ERR)
        taken.unit = static_cast<std::int32_t>(unit);
    limits = taken;
    return true;
}

}  // namespace tw
