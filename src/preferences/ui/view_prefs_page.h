#pragma once
// "Вид" (dialog 128): the eight colours of the result lists and the automatic column width.
#include "app/settings.h"
#include "preferences/ui/colour_picker.h"
#include "preferences/ui/preferences_page.h"

namespace tw {

class CViewPrefsPage : public CPreferencesPage {
  public:
    explicit CViewPrefsPage(ListColours& colours);

    bool TakeData() override;
    // The picker of button `id` (301, 353, ...), or null.
    CColourPicker* Picker(int id);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    static constexpr int kColourCount = 8;
    ListColours& colours_;
    CColourPicker pickers_[kColourCount];
    COLORREF custom_[16] = {};
};

}  // namespace tw
