/*
 * Centres a dialog over its visible, non-minimized owner, or over the work area otherwise, then
 * clamps it into the work area. WindowSize returns a window's outer size.
 */
#include "framework/dialog_placement.h"

#include <algorithm>

namespace tw {

void CentreOverOwner(HWND dialog) {
    RECT own{};
    GetWindowRect(dialog, &own);
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT over = area;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &over);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int left = over.left + ((over.right - over.left) - width) / 2;
    int top = over.top + ((over.bottom - over.top) - height) / 2;
    // Applying min first and max second keeps the top-left corner visible when the dialog is
    // larger than the area. For a 0..1000 area and width 1200: min(left, -200), then max(0, ...)
    // gives 0.
    left = std::max<int>(area.left, std::min<int>(left, area.right - width));
    top = std::max<int>(area.top, std::min<int>(top, area.bottom - height));
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE WindowSize(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace tw
