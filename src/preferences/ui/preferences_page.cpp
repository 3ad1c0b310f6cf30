/*
 * Holds the pages' shared helpers: reading a control's text, refusing a value and showing a
 * warning box.
 */
#include "preferences/ui/preferences_page.h"

#include "framework/resources.h"

namespace tw {

std::wstring CPreferencesPage::Text(int id) const {
    HWND control = Item(id);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool CPreferencesPage::Refuse(UINT textId, int id) const {
    return RefuseValue(Handle(), textId, id);
}

bool RefuseValue(HWND page, UINT textId, int id) {
    // The page comes to the front before the warning, so the refused control is visible behind the
    // box.
    SendMessageW(GetParent(page), kShowPreferencesPage, 0, reinterpret_cast<LPARAM>(page));
    ShowWarning(GetAncestor(page, GA_ROOT), LoadText(textId));
    HWND control = GetDlgItem(page, id);
    SetFocus(control);
    // Selects the whole text of the edit so the user can type over it.
    SendMessageW(control, EM_SETSEL, 0, -1);
    return false;
}

void ShowWarning(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), L"Tidewrack", MB_OK | MB_ICONWARNING);
}

}  // namespace tw
