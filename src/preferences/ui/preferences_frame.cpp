/*
 * Hosts the preference pages as child dialogs beside a tree of their captions. Pages are
 * registered with AddPage before the frame opens, get tree items in that order in OnInitDialog,
 * and are created lazily by MakePage when ShowPage first reaches them. A caption chosen in the
 * tree, a page's kShowPreferencesPage request and the initial call all go through ShowPage, which
 * also repaints the owner-drawn caption bar. OnOK collects data only from pages whose window
 * exists.
 */
#include "preferences/ui/preferences_frame.h"

#include <commctrl.h>

#include "framework/resources.h"
#include "resource.h"

namespace tw {
namespace {

constexpr wchar_t kBanner[] = L"Tidewrak";

}  // namespace

CPreferencesFrame::CPreferencesFrame(std::function<void(HWND owner)> openHelp)
    : CDialog(IDD_PREFS_FRAME), openHelp_(std::move(openHelp)) {}

void CPreferencesFrame::AddPage(UINT captionId, std::unique_ptr<CPreferencesPage> page) {
    pages_.push_back({LoadText(captionId), std::move(page), nullptr});
}

bool CPreferencesFrame::OnInitDialog() {
    SetWindowTextW(Handle(), LoadText(IDS_SETTINGS).c_str());

    // The caption bar's text: the dialog's font, bold and larger.
    LOGFONTW font{};
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    if (dialogFont && GetObjectW(dialogFont, sizeof font, &font)) {
        font.lfWeight = FW_BOLD;
        // Negative heights stay negative, so -12 becomes -15; if no font is made here, the bar
        // falls back to DEFAULT_GUI_FONT.
        font.lfHeight = font.lfHeight * 5 / 4;
        captionFont_.Reset(CreateFontIndirectW(&font));
    }

    HWND tree = Item(IDC_PREFS_TREE);
    for (Entry& entry : pages_) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = entry.caption.data();
        // The handle is kept so that OnNotify can match a tree selection back to its page.
        entry.item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    if (!pages_.empty())
        ShowPage(0);
    return true;
}

bool CPreferencesFrame::MakePage(Entry& entry) {
    if (entry.page->Handle())
        return true;
    if (!entry.page->Create(Handle()))
        return false;
    RECT host{};
    GetWindowRect(Item(IDC_PREFS_HOST), &host);
    // The host control's rectangle comes in screen coordinates and is turned into the frame's
    // client coordinates, with its two corners mapped as two points.
    MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&host), 2);
    // In the tab order right after the tree, before the frame's buttons.
    SetWindowPos(entry.page->Handle(), Item(IDC_PREFS_TREE), host.left, host.top,
                 host.right - host.left, host.bottom - host.top, SWP_NOACTIVATE);
    return true;
}

void CPreferencesFrame::ShowPage(size_t index) {
    // An index past the end, or a page that could not be made, leaves the current page shown.
    if (index >= pages_.size() || !MakePage(pages_[index]))
        return;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (i != index && pages_[i].page->Handle())
            ShowWindow(pages_[i].page->Handle(), SW_HIDE);
    ShowWindow(pages_[index].page->Handle(), SW_SHOW);
    shown_ = index;
    // Selecting the item raises TVN_SELCHANGED, which OnNotify ignores while this flag is set, so
    // ShowPage does not run again from inside itself.
    showing_ = true;
    SendMessageW(Item(IDC_PREFS_TREE), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(pages_[index].item));
    showing_ = false;
    // The caption bar is owner-drawn, so it must be repainted to show the new page's caption.
    InvalidateRect(Item(IDC_PREFS_CAPTION), nullptr, TRUE);
}

bool CPreferencesFrame::OnCommand(int id, int code, HWND control) {
    if (id == IDC_PREFS_HELP) {
        if (openHelp_)
            openHelp_(Handle());
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CPreferencesFrame::OnOK() {
    // Pages are asked in the order they were added. The first refusal stops the loop, so later
    // pages are not read, while the copies of earlier pages are already updated.
    for (size_t i = 0; i < pages_.size(); ++i) {
        CPreferencesPage& page = *pages_[i].page;
        if (!page.Handle())
            continue;  // never shown: its copy is the one it was given
        if (!page.TakeData())
            return;  // the page came to the front and said why
    }
    EndDialog(IDOK);
}

bool CPreferencesFrame::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom != IDC_PREFS_TREE || header->code != TVN_SELCHANGEDW || showing_)
        return false;
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].item == change->itemNew.hItem && i != shown_) {
            ShowPage(i);
            break;
        }
    result = 0;
    return true;
}

bool CPreferencesFrame::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == kShowPreferencesPage) {
        // lParam is the asking page's window, as RefuseValue sends it.
        for (size_t i = 0; i < pages_.size(); ++i)
            if (pages_[i].page->Handle() == reinterpret_cast<HWND>(lParam))
                ShowPage(i);
        result = 0;
        return true;
    }
    if (message != WM_DRAWITEM)
        return false;
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlID != IDC_PREFS_CAPTION)
        return false;
    DrawCaptionBar(*draw);
    result = TRUE;
    return true;
}

void CPreferencesFrame::DrawCaptionBar(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    RECT bar = draw.rcItem;
    HBRUSH background = GetSysColorBrush(COLOR_ACTIVECAPTION);
    FillRect(dc, &bar, background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    HGDIOBJ oldFont =
        SelectObject(dc, captionFont_ ? captionFont_.Get() : GetStockObject(DEFAULT_GUI_FONT));
    RECT text = bar;
    // Both texts share this rectangle, 6 pixels in from each side: the caption is aligned left,
    // and the banner right in the inactive caption colour.
    InflateRect(&text, -6, 0);
    if (shown_ < pages_.size())
        DrawTextW(dc, pages_[shown_].caption.c_str(), -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetTextColor(dc, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, kBanner, -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

}  // namespace tw
