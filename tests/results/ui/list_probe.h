/*
 * Helpers that read and drive a list-view control only through its window messages: cell texts,
 * row counts, a header's format, selection, keys, and mouse clicks on a row's check box or in the
 * middle of a column header. They keep no state. Each message is sent, not posted, so the control
 * has handled it by the time the helper returns.
 */
#pragma once
// Reads a result list back the way a user sees it: cell texts through the control, labels of
// its page, and clicks at the places a user would click.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace tw::uitest {

inline std::wstring CellText(HWND list, int row, int column) {
    // Texts longer than 519 characters come back cut, since the 520 slots include the terminating
    // null.
    wchar_t text[520] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 520;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

inline int RowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

inline std::vector<std::wstring> ColumnTexts(HWND list, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < RowCount(list); ++row)
        texts.push_back(CellText(list, row, column));
    return texts;
}

inline LPARAM PointParam(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

// Clicks the check box of `row` with the mouse.
inline bool ClickCheckBox(HWND list, int row) {
    RECT bounds{};
    // LVIR_BOUNDS in `left` asks for the whole row's rectangle; a failed call means the list has
    // no such row.
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds)))
        return false;
    // Tries each of the first 40 pixels along the row's vertical middle until the hit test reports
    // this row's state icon; if none is found, it returns false without clicking.
    for (int x = bounds.left; x < bounds.left + 40; ++x) {
        LVHITTESTINFO hit{};
        hit.pt = {x, (bounds.top + bounds.bottom) / 2};
        if (SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == row &&
            hit.flags == LVHT_ONITEMSTATEICON) {
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(hit.pt));
            SendMessageW(list, WM_LBUTTONUP, 0, PointParam(hit.pt));
            return true;
        }
    }
    return false;
}

// Clicks the header of `column`.
inline void ClickHeader(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT rc{};
    SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rc));
    const POINT middle{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(middle));
    SendMessageW(header, WM_LBUTTONUP, 0, PointParam(middle));
}

inline bool HeaderOwnerDrawn(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    return (item.fmt & HDF_OWNERDRAW) != 0;
}

inline void SelectOnly(HWND list, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Index -1 applies the state to every row, so with state 0 this clears all selection and focus
    // before the one row gets both.
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

inline void PressKey(HWND window, WPARAM key) {
    SendMessageW(window, WM_KEYDOWN, key, 0);
    // 0xC0000000 sets the previous-state and transition bits that a real key release carries.
    SendMessageW(window, WM_KEYUP, key, 0xC0000000);
}

}  // namespace tw::uitest
