/*
 * Implements an owner-drawn icon button. Attach loads both icons and subclasses the button.
 * SubclassProc sets hover_ when the pointer enters and clears it when it leaves, repainting each
 * time. The parent's WM_DRAWITEM then calls Draw, which chooses the icon and edge from hover_ and
 * the pressed state. The object's address is the subclass data, so it must outlive the button
 * window and must not move.
 */
#include "app/ui/icon_button.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/raii.h"
#include "framework/resources.h"

namespace tw {

// Worked example: a face of (240, 240, 240) gives (255, 255, 255), and (200, 210, 220) gives (230,
// 240, 250).
COLORREF CIconButton::BackgroundColour(COLORREF face) {
    auto lift = [](int channel) { return static_cast<BYTE>(std::min(channel + 30, 255)); };
    return RGB(lift(GetRValue(face)), lift(GetGValue(face)), lift(GetBValue(face)));
}

void CIconButton::Attach(HWND button, UINT normalIcon, UINT hotIcon) {
    button_ = button;
    // Shared icons from the resources are owned by the system; nothing to free.
    normal_ = static_cast<HICON>(
        LoadImageW(ResourceModule(), MAKEINTRESOURCEW(normalIcon), IMAGE_ICON, 32, 32, LR_SHARED));
    hot_ = static_cast<HICON>(
        LoadImageW(ResourceModule(), MAKEINTRESOURCEW(hotIcon), IMAGE_ICON, 32, 32, LR_SHARED));
    // Subclass id 1 with this object as its data. SubclassProc reads both of them back.
    SetWindowSubclass(button, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void CIconButton::Draw(const DRAWITEMSTRUCT& item) const {
    CBrush background(CreateSolidBrush(BackgroundColour(GetSysColor(COLOR_BTNFACE))));
    FillRect(item.hDC, &item.rcItem, background.Get());
    // Pressing draws a sunken edge and nudges the icon one pixel right and down. Hovering alone
    // draws a raised edge.
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    if (hover_ || pressed)
        DrawEdge(item.hDC, const_cast<RECT*>(&item.rcItem),
                 pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    const int offset = pressed ? 1 : 0;
    // Centres the 32×32 icon. In a 40×36 button, for example, it is drawn at left + 4 and top + 2.
    DrawIconEx(item.hDC, item.rcItem.left + (width - 32) / 2 + offset,
               item.rcItem.top + (height - 32) / 2 + offset, hover_ ? hot_ : normal_, 32, 32, 0,
               nullptr, DI_NORMAL);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

LRESULT CALLBACK CIconButton::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CIconButton*>(data);
    switch (message) {
        case WM_MOUSEMOVE:
            // TME_LEAVE fires only once, so tracking is re-armed on the first move after each
            // leave. The following moves change nothing.
            if (!self->hover_) {
                self->hover_ = true;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
                TrackMouseEvent(&track);
                // FALSE skips the erase, because Draw fills the whole rectangle itself.
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            self->hover_ = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case WM_NCDESTROY:
            // WM_NCDESTROY is the window's last message, so the subclass is removed here.
            RemoveWindowSubclass(hwnd, SubclassProc, 1);
            break;
        default:
            break;
    }
    // Every message, handled or not, still goes on to the button's own procedure.
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace tw
