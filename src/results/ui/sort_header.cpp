/*
 * Subclasses a list view's header to draw a sort triangle on one column and to rebalance column
 * widths. SetSortMark turns owner draw on only for the marked column, so DrawItem is asked to
 * paint just that column's face, text and two-tone triangle. When a divider drag ends,
 * OnHeaderNotify posts a private message back to the header, so AutoArrange runs after the dragged
 * width has been applied; double-clicks on a divider or the header rearrange at once. The subclass
 * holds a raw pointer to this object: the destructor detaches it, and WM_NCDESTROY removes it when
 * the window goes first.
 */
#include "results/ui/sort_header.h"

#include <commctrl.h>

#include <vector>

#include "platform/win32/raii.h"
#include "results/column_arrange.h"

namespace tw {
namespace {

// Identifies this subclass, so RemoveWindowSubclass removes exactly the one SetWindowSubclass
// installed.
constexpr UINT_PTR kSubclassId = 0x7357;
// Posted to the header after a divider drag, once the dragged width has been applied.
constexpr UINT kArrangeAfterDrag = WM_APP + 101;

}  // namespace

CSortHeader::~CSortHeader() {
    Detach();
}

void CSortHeader::Attach(HWND header) {
    // Detaching first means attaching twice, or to a new header, never leaves the old window
    // subclassed with this pointer.
    Detach();
    header_ = header;
    if (header_)
        SetWindowSubclass(header_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void CSortHeader::Detach() {
    if (header_)
        RemoveWindowSubclass(header_, SubclassProc, kSubclassId);
    header_ = nullptr;
}

void CSortHeader::SetOwnerDraw(int column, bool on) {
    // A negative column and a missing header are ignored, and a failed HDM_GETITEMW leaves the
    // format unchanged.
    if (!header_ || column < 0)
        return;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!SendMessageW(header_, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item)))
        return;
    item.fmt = on ? (item.fmt | HDF_OWNERDRAW) : (item.fmt & ~HDF_OWNERDRAW);
    SendMessageW(header_, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
}

void CSortHeader::SetSortMark(int column, bool ascending) {
    // The previous column loses owner draw, so its triangle goes away; SetOwnerDraw ignores a
    // negative previous column.
    if (column != sortColumn_)
        SetOwnerDraw(sortColumn_, false);
    sortColumn_ = column;
    ascending_ = ascending;
    SetOwnerDraw(sortColumn_, true);
    if (header_)
        InvalidateRect(header_, nullptr, TRUE);
}

void CSortHeader::AutoArrange(int fixedColumn, int fixedWidth) {
    if (!autoArrange_ || !header_)
        return;
    HWND list = GetParent(header_);
    const int count = static_cast<int>(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0));
    if (count <= 0)
        return;
    std::vector<int> widths(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header_, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        // The width handed in for fixedColumn replaces what the header reports, so
        // ArrangeColumnWidths keeps the dragged width and fits the others into the header's client
        // width.
        widths[static_cast<size_t>(i)] = i == fixedColumn ? fixedWidth : item.cxy;
    }
    RECT client{};
    GetClientRect(header_, &client);
    const std::vector<int> before = widths;
    ArrangeColumnWidths(widths, fixedColumn, client.right - client.left);
    // Redraw stays off while widths are set one by one, so the list repaints once; only changed
    // columns and the fixed one are sent.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count; ++i)
        if (widths[static_cast<size_t>(i)] != before[static_cast<size_t>(i)] || i == fixedColumn)
            SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[static_cast<size_t>(i)]);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    InvalidateRect(header_, nullptr, TRUE);
}

void CSortHeader::OnHeaderNotify(const NMHDR& header) {
    if (header.hwndFrom != header_)
        return;
    // Both ANSI and wide codes are handled; the width is -1 when the notification carries none,
    // and SubclassProc then ignores the post.
    if (header.code == HDN_ENDTRACKW || header.code == HDN_ENDTRACKA) {
        const auto& notify = reinterpret_cast<const NMHEADERW&>(header);
        const int width = notify.pitem && (notify.pitem->mask & HDI_WIDTH) ? notify.pitem->cxy : -1;
        PostMessageW(header_, kArrangeAfterDrag, static_cast<WPARAM>(notify.iItem), width);
    } else if (header.code == HDN_DIVIDERDBLCLICKW || header.code == HDN_DIVIDERDBLCLICKA) {
        AutoArrange();
    }
}

bool CSortHeader::DrawItem(const DRAWITEMSTRUCT& draw) {
    if (draw.hwndItem != header_)
        return false;
    HDC dc = draw.hDC;
    RECT rc = draw.rcItem;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));

    wchar_t text[260] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(header_, HDM_GETITEMW, draw.itemID, reinterpret_cast<LPARAM>(&item));

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(header_, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SIZE space{};
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    // A space's width scales the padding and the triangle with the font; 3 pixels are used when it
    // can't be measured.
    const int unit = space.cx > 0 ? space.cx : 3;

    // The triangle: two space widths wide, at the right end, clear of the text.
    const bool marked = static_cast<int>(draw.itemID) == sortColumn_;
    RECT textRect = rc;
    textRect.left += unit * 2;
    textRect.right -= unit * 2;
    // A marked column gives up four more space widths on the right: two for the triangle and two
    // between it and the text. With a unit of 4 and an item spanning 0..100, the text spans 8..76.
    if (marked)
        textRect.right -= unit * 4;
    const UINT align = (item.fmt & HDF_RIGHT)    ? DT_RIGHT
                       : (item.fmt & HDF_CENTER) ? DT_CENTER
                                                 : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text, -1, &textRect, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    if (marked) {
        // half is the triangle's half width, and its height is half plus two, centred on the item.
        // With a unit of 4, an item spanning 0..100 and rows 0..20, the triangle spans x 84..92
        // and y 7..13.
        const int half = unit;
        const int right = rc.right - unit * 2;
        const int left = right - half * 2;
        const int middle = (rc.top + rc.bottom) / 2;
        const int top = middle - half / 2 - 1;
        const int bottom = middle + half / 2 + 1;
        const CPen lightPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
        const CPen shadowPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        HPEN light = lightPen.Get(), shadow = shadowPen.Get();
        HGDIOBJ oldPen = SelectObject(dc, shadow);
        if (ascending_) {
            // Points up: lit from the right and below, shaded at the upper left.
            MoveToEx(dc, left + half, top, nullptr);
            LineTo(dc, left, bottom);
            SelectObject(dc, light);
            LineTo(dc, right, bottom);
            LineTo(dc, left + half, top);
        } else {
            // Points down: the top edge and the left slope are shaded, and the right slope is lit.
            MoveToEx(dc, right, top, nullptr);
            SelectObject(dc, shadow);
            LineTo(dc, left, top);
            LineTo(dc, left + half, bottom);
            SelectObject(dc, light);
            LineTo(dc, right, top);
        }
        SelectObject(dc, oldPen);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    return true;
}

LRESULT CALLBACK CSortHeader::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CSortHeader*>(data);
    switch (message) {
        case kArrangeAfterDrag:
            // A negative width means the drag notification carried none, so nothing is arranged.
            if (lParam >= 0)
                self->AutoArrange(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WM_LBUTTONDBLCLK: {
            // The default handling runs first, so the header has dealt with the double-click
            // before the widths are rearranged.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->AutoArrange();
            return result;
        }
        case WM_NCDESTROY:
            // The window is going away; dropping the subclass and the handle here keeps a later
            // Detach from touching a destroyed window.
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            self->header_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tw
