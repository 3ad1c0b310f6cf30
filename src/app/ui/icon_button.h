#pragma once
// An owner-drawn toolbar button that shows one icon, and a brighter one while the pointer is
// over it, on a background a little lighter than the button face.
#include <windows.h>

namespace tw {

class CIconButton {
  public:
    CIconButton() = default;
    CIconButton(const CIconButton&) = delete;
    CIconButton& operator=(const CIconButton&) = delete;

    void Attach(HWND button, UINT normalIcon, UINT hotIcon);
    HWND Handle() const { return button_; }
    // Paints the button; called from the parent's WM_DRAWITEM.
    void Draw(const DRAWITEMSTRUCT& item) const;

    // The button-face colour lifted by 30 in each channel, each channel stopping at 255.
    static COLORREF BackgroundColour(COLORREF face);

  private:
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    HWND button_ = nullptr;
    HICON normal_ = nullptr;
    HICON hot_ = nullptr;
    bool hover_ = false;
};

}  // namespace tw
