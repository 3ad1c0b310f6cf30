#pragma once
// A button that shows a colour and lets the user choose another with the system's colour dialog.
// The button is owner-drawn: its page hands over WM_DRAWITEM and the click.
#include <windows.h>

#include <cstdint>

namespace tw {

class CColourPicker {
  public:
    void Attach(HWND button, std::uint32_t colour);
    HWND Handle() const { return button_; }
    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour);

    void Draw(const DRAWITEMSTRUCT& draw) const;
    // Opens the colour dialog on the current colour; true when the user chose one. `custom` is
    // the dialog's row of custom colours, kept by the page between openings.
    bool Choose(HWND owner, COLORREF (&custom)[16]);

  private:
    HWND button_ = nullptr;
    std::uint32_t colour_ = 0;
};

}  // namespace tw
