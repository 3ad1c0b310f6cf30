/*
 * Keeps a colour for an owner-drawn button, paints it as a framed swatch, and replaces it through
 * the system colour dialog. Attach or SetColour stores the colour and repaints; Draw runs on the
 * page's WM_DRAWITEM; Choose runs on the click.
 */
#include "preferences/ui/colour_picker.h"

#include <commdlg.h>

namespace tw {

void CColourPicker::Attach(HWND button, std::uint32_t colour) {
    button_ = button;
    SetColour(colour);
}

void CColourPicker::SetColour(std::uint32_t colour) {
    // Only the low 24 bits are kept, so the value is usable as a COLORREF.
    colour_ = colour & 0x00FFFFFF;
    // Invalidating makes the button paint itself again with the new colour.
    if (button_)
        InvalidateRect(button_, nullptr, TRUE);
}

void CColourPicker::Draw(const DRAWITEMSTRUCT& draw) const {
    RECT frame = draw.rcItem;
    const bool pressed = (draw.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(draw.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    RECT swatch = draw.rcItem;
    InflateRect(&swatch, -4, -4);
    // The swatch moves with the pushed face.
    if (pressed)
        OffsetRect(&swatch, 1, 1);
    const bool enabled = (draw.itemState & ODS_DISABLED) == 0;
    // A disabled button shows the button face instead of its colour.
    HBRUSH fill = CreateSolidBrush(enabled ? colour_ : GetSysColor(COLOR_BTNFACE));
    FillRect(draw.hDC, &swatch, fill);
    // The brush is deleted right after use, so each paint leaves no GDI object behind.
    DeleteObject(fill);
    FrameRect(draw.hDC, &swatch, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    if (draw.itemState & ODS_FOCUS) {
        RECT focus = draw.rcItem;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(draw.hDC, &focus);
    }
}

bool CColourPicker::Choose(HWND owner, COLORREF (&custom)[16]) {
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = colour_;
    choose.lpCustColors = custom;
    // CC_RGBINIT opens the dialog on the current colour.
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancel or failure leaves the colour unchanged.
    if (!ChooseColorW(&choose))
        return false;
    SetColour(choose.rgbResult);
    return true;
}

}  // namespace tw
