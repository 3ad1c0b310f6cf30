/*
 * Fills a page's toolbar with three image buttons and answers their tooltip requests. Attach
 * stores the command ids and loads both image strips, and the bar must be attached before OnNotify
 * can match anything. The button at position i uses image i, ids_[i] and kTips[i].
 */
#include "preferences/ui/button_bar.h"

#include <string>

#include "framework/resources.h"
#include "resource.h"

namespace tw {
namespace {

// Each button image in the strip is this many pixels wide and high.
constexpr int kImageSize = 14;
// Pixels of this colour in the bitmaps are drawn transparent.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
// Same order as ids_: new, edit, remove.
constexpr UINT kTips[] = {IDS_BAR_NEW, IDS_BAR_EDIT, IDS_BAR_REMOVE};

HIMAGELIST LoadStrip(UINT bitmap) {
    return ImageList_LoadImageW(ResourceModule(), MAKEINTRESOURCEW(bitmap), kImageSize, 0,
                                kTransparent, IMAGE_BITMAP, LR_CREATEDIBSECTION);
}

}  // namespace

void CButtonBar::Attach(HWND bar, int newId, int editId, int removeId) {
    bar_ = bar;
    ids_[0] = newId;
    ids_[1] = editId;
    ids_[2] = removeId;
    if (!bar_)
        return;
    // The image lists are owned here and destroyed with the bar object, while the toolbar only
    // borrows them.
    images_.reset(LoadStrip(IDB_BAR_BUTTONS));
    disabledImages_.reset(LoadStrip(IDB_BAR_BUTTONS_DISABLED));
    // The toolbar needs the TBBUTTON size before any buttons are added.
    SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(kImageSize, kImageSize));
    SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
    SendMessageW(bar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabledImages_.get()));
    TBBUTTON buttons[3]{};
    for (int i = 0; i < 3; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = ids_[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    SendMessageW(bar_, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
}

bool CButtonBar::OnNotify(NMHDR* header) {
    // Only tooltip text requests are answered; everything else stays with the page.
    if (!bar_ || header->code != TTN_GETDISPINFOW)
        return false;
    for (int i = 0; i < 3; ++i)
        if (header->idFrom == static_cast<UINT_PTR>(ids_[i])) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
            info->hinst = ResourceModule();
            // With hinst set, lpszText is a string resource id that the tooltip loads itself.
            info->lpszText = MAKEINTRESOURCEW(kTips[i]);
            return true;
        }
    return false;
}

}  // namespace tw
