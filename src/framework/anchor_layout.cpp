/*
 * Keeps child controls placed relative to their parent. The first Add records the parent's client
 * size as the reference, and each Add records its control's rectangle. Resize passes the flags,
 * the recorded and current rectangles and the new client size to ComputeAnchoredRect. Controls
 * should therefore be added before the parent is first resized.
 */
#include "framework/anchor_layout.h"

namespace tw {
namespace {

Size ClientSize(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

Rect ChildRect(HWND parent, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    // Maps both corners from screen to parent client coordinates, the space MoveWindow uses for a
    // child.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

}  // namespace

void AnchorLayout::Add(HWND control, unsigned flags) {
    if (flags == 0 || !control)
        return;
    if (!parent_)
        parent_ = GetParent(control);
    if (!hasReference_) {
        reference_ = ClientSize(parent_);
        hasReference_ = true;
    }
    entries_.push_back({control, flags, ChildRect(parent_, control)});
}

void AnchorLayout::Resize() {
    // Skips a minimized parent, whose collapsed client area would squeeze every control.
    if (!hasReference_ || !parent_ || IsIconic(parent_))
        return;
    const Size client = ClientSize(parent_);
    for (const Entry& entry : entries_) {
        const Rect current = ChildRect(parent_, entry.control);
        const AnchoredPlacement placed =
            ComputeAnchoredRect(entry.flags, reference_, entry.recorded, current, client);
        RECT old{current.left, current.top, current.right, current.bottom};
        // Invalidates the old area so the parent repaints what the control no longer covers.
        InvalidateRect(parent_, &old, TRUE);
        MoveWindow(entry.control, placed.rect.left, placed.rect.top, placed.rect.Width(),
                   placed.rect.Height(), TRUE);
        if (entry.flags & kAnchorHideOutside)
            ShowWindow(entry.control, placed.visible ? SW_SHOWNA : SW_HIDE);
    }
}

}  // namespace tw
