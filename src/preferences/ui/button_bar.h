#pragma once
// The strip of three image buttons under a list of a preference page: new, edit and remove.
// It is a toolbar of the page's template; its buttons send their commands to the page like any
// button, and their tips say what they do.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace tw {

class CButtonBar {
  public:
    // Fills the toolbar `bar` with the three buttons, issuing `newId`, `editId` and `removeId`.
    void Attach(HWND bar, int newId, int editId, int removeId);
    HWND Handle() const { return bar_; }

    // The page hands over its notifications: true when `header` asked for one of the tips.
    bool OnNotify(NMHDR* header);

  private:
    using ImageList =
        std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, decltype(&ImageList_Destroy)>;

    HWND bar_ = nullptr;
    int ids_[3] = {};
    ImageList images_{nullptr, &ImageList_Destroy};
    ImageList disabledImages_{nullptr, &ImageList_Destroy};
};

}  // namespace tw
