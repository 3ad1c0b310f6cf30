/*
 * Drives a virtual list-view over a disk-usage view. Attach subclasses the control and adds the
 * columns and system image lists. HandleNotify, fed the page's list notifications, serves texts
 * and icons on demand, paints share bars after each row, and turns clicks, keys and typing into
 * sorting, navigation and search. SetView swaps the shown CDiskUsageView, and ShowRows resyncs row
 * count and selection after any change of view, order or folder. Context-menu commands act on the
 * chosen row through the shell, and CDiskUsageListCells exposes the shown texts for export.
 */
#include "sysinfo/ui/disk_usage_list.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "base/text_case.h"
#include "framework/resources.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/export_command.h"
#include "sysinfo/disk_usage_cells.h"
#include "sysinfo/disk_usage_texts.h"
#include "sysinfo/ui/disk_usage_shell.h"

namespace tw {
namespace {

// Identifies this subclass to SetWindowSubclass and to both removal sites; all three must pass the
// same value together with SubclassProc.
constexpr UINT_PTR kSubclassId = 0x7359;

std::wstring HeaderText(int column) {
    switch (column) {
        case kUsageName:
            return LoadText(IDS_COLUMN_NAME);
        case kUsageSize:
            return LoadText(IDS_SIZE);
        case kUsageShare:
            return Widen(texts::kUsageShareHeader);
        case kUsageSizeOnDisk:
            return LoadText(IDS_COLUMN_SIZE_ON_DISK);
        case kUsageSlack:
            return Widen(texts::kUsageSlackHeader);
        default:
            return L"";
    }
}

// Uses the stock DC brush with its colour set, so no brush is created or has to be deleted.
void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

// The headers are read from the control once, at construction.
CDiskUsageListCells::CDiskUsageListCells(CDiskUsageList& list)
    : list_(list), headers_(ListViewHeaders(list.Handle())) {}

std::size_t CDiskUsageListCells::RowCount() const {
    return list_.RowCount();
}

// Goes through CellText, so exported cells match what the list shows, type names included.
std::string CDiskUsageListCells::Cell(std::size_t row, std::size_t column) const {
    return Narrow(list_.CellText(row, static_cast<int>(column)));
}

// After WM_NCDESTROY list_ is null, so the subclass is removed here only while the window still
// exists.
CDiskUsageList::~CDiskUsageList() {
    if (list_) {
        RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
    }
}

// files_ and list_ are stored even for a null handle; every later call then stops at its own list_
// check.
void CDiskUsageList::Attach(HWND list, const ListColours& colours, IFileSystem& files) {
    list_ = list;
    files_ = &files;
    if (!list_) {
        return;
    }
    // System colours are read once here, and DrawShareCell uses them for selected rows.
    highlightText_ = GetSysColor(COLOR_HIGHLIGHTTEXT);
    highlight_ = GetSysColor(COLOR_HIGHLIGHT);
    buttonFace_ = GetSysColor(COLOR_BTNFACE);
    // this is passed as the subclass data, so the object must stay at this address until the
    // subclass is removed.
    SetWindowSubclass(list_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    header_.Attach(ListView_GetHeader(list_));
    ListView_SetExtendedListViewStyleEx(list_, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    InsertColumns();
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the call returns the system image list, and the icon indexes from
    // CUsageKinds point into it. A zero return leaves the control's image list unchanged.
    auto small = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    auto large = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_ICON));
    if (small) {
        ListView_SetImageList(list_, small, LVSIL_SMALL);
    }
    if (large) {
        ListView_SetImageList(list_, large, LVSIL_NORMAL);
    }
    ApplySettings(colours);
}

void CDiskUsageList::InsertColumns() {
    for (int column = 0; column < kUsageColumnCount; ++column) {
        std::wstring title = HeaderText(column);
        LVCOLUMNW item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = LVCFMT_LEFT;
        // Every column starts 30 pixels wide; ApplySettings then runs header_.AutoArrange.
        item.cx = 30;
        item.pszText = title.data();
        item.iSubItem = column;
        SendMessageW(list_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
    }
}

// Ends by repainting the whole list, so the new colours reach rows already shown.
void CDiskUsageList::ApplySettings(const ListColours& colours) {
    colours_ = colours;
    header_.SetAutoArrange(colours.autoArrange);
    header_.AutoArrange();
    if (!list_) {
        return;
    }
    ListView_SetBkColor(list_, colours_.background);
    ListView_SetTextBkColor(list_, colours_.background);
    ListView_SetTextColor(list_, colours_.defaultText);
    InvalidateRect(list_, nullptr, TRUE);
}

// Per-file icons are keyed by entry indexes of the old tree, so they are dropped. The type-name
// callback captures this and reads view_ on every call, so it must not outlive the list. The new
// view takes the current sort before ShowRows chooses the first row.
void CDiskUsageList::SetView(std::shared_ptr<CDiskUsageView> view) {
    view_ = std::move(view);
    kinds_.ForgetFiles();
    if (view_) {
        view_->SetTypeNames(
            [this](EntryIndex entry) { return kinds_.TypeName(view_->Tree(), entry); });
        view_->SetOrder(sortColumn_, ascending_);
    }
    ShowRows(kNoEntry);
}

void CDiskUsageList::Clear() {
    view_.reset();
    kinds_.ForgetFiles();
    ShowRows(kNoEntry);
}

void CDiskUsageList::ShowRows(EntryIndex select) {
    if (!list_) {
        return;
    }
    // One row is chosen at a time (LVS_SINGLESEL).
    const auto count = static_cast<int>(RowCount());
    // A new order of the same rows needs only a repaint; the control's count is costly to set.
    if (ListView_GetItemCount(list_) != count) {
        ListView_SetItemCountEx(list_, count, 0);
    }
    if (count > 0) {
        // Example: when select is kNoEntry, or RowOf returns a negative value for an entry not
        // among the rows, row 0 is chosen.
        const std::ptrdiff_t found = select == kNoEntry ? -1 : view_->RowOf(select);
        const int row = found < 0 ? 0 : static_cast<int>(found);
        // The chosen row lets go first: a control asked to choose a row while another is chosen
        // may pass over every row to clear them (Wine's takes seconds on 100,000 rows).
        const int chosen = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
        if (chosen >= 0 && chosen != row) {
            ListView_SetItemState(list_, chosen, 0, LVIS_SELECTED);
        }
        ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        // FALSE scrolls until the row is entirely visible, not just partly.
        ListView_EnsureVisible(list_, row, FALSE);
    }
    InvalidateRect(list_, nullptr, TRUE);
}

std::string CDiskUsageList::FullPath(std::size_t row) const {
    return view_ && row < view_->RowCount() ? view_->FullPath(row) : std::string();
}

// Only the type column of a real entry asks kinds_ for a type name, so other cells cause no shell
// request.
std::wstring CDiskUsageList::CellText(std::size_t row, int column) {
    if (!view_ || row >= view_->RowCount()) {
        return L"";
    }
    const EntryIndex entry = view_->RowEntry(row);
    const std::string_view type = column == kUsageType && entry != kUpRow
                                      ? kinds_.TypeName(view_->Tree(), entry)
                                      : std::string_view();
    return Widen(UsageCellText(*view_, row, column, type));
}

// Clicking the sorted column flips its direction, and another column starts ascending. Example:
// with column 1 ascending, clicking 1 gives descending, and clicking 2 then gives column 2
// ascending.
void CDiskUsageList::OnColumnClick(int column) {
    if (column < 0 || column >= kUsageColumnCount) {
        return;
    }
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    header_.SetSortMark(sortColumn_, ascending_);
    if (!view_) {
        return;
    }
    // The selection is remembered by entry, not by row, so it follows the entry to its new row.
    // The ".." row is not kept; the first row is chosen instead.
    const int selected = SelectedRow();
    const EntryIndex keep =
        selected >= 0 ? view_->RowEntry(static_cast<std::size_t>(selected)) : kNoEntry;
    view_->SetOrder(sortColumn_, ascending_);
    ShowRows(keep == kUpRow ? kNoEntry : keep);
}

// Out-of-range rows do nothing. The ".." row goes up, and when Activate reports true the rows are
// reshown from the first. Otherwise the shell opens the row's path with the top-level window as
// owner.
void CDiskUsageList::ActivateRow(int row) {
    if (!view_ || row < 0 || static_cast<std::size_t>(row) >= view_->RowCount()) {
        return;
    }
    const EntryIndex entry = view_->RowEntry(static_cast<std::size_t>(row));
    if (entry == kUpRow) {
        const EntryIndex left = view_->Folder();
        view_->GoUp();
        ShowRows(left);  // the folder just left stays chosen
        return;
    }
    if (view_->Activate(static_cast<std::size_t>(row))) {
        ShowRows(kNoEntry);
        return;
    }
    ShellOpen(GetAncestor(list_, GA_ROOT), view_->FullPath(static_cast<std::size_t>(row)));
}

// Returns -1 without a control, without rows, or when the control's chosen index lies beyond the
// view's rows.
int CDiskUsageList::SelectedRow() const {
    if (!list_ || RowCount() == 0) {
        return -1;
    }
    const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    return row >= 0 && static_cast<std::size_t>(row) < RowCount() ? row : -1;
}

// Text is truncated to fit the control's buffer. Example: cchTextMax 260 with a 300-character text
// copies 259 characters plus a terminator.
void CDiskUsageList::OnGetDispInfo(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (!view_ || item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= view_->RowCount()) {
        return;
    }
    const auto row = static_cast<std::size_t>(item.iItem);
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        textBuffer_ = CellText(row, item.iSubItem);
        const std::size_t length =
            std::min(textBuffer_.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, textBuffer_.data(), length);
        item.pszText[length] = L'\0';
    }
    // Icons are given only for the first column. The ".." row shows the icon of the folder being
    // shown.
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) {
        const EntryIndex entry = view_->RowEntry(row);
        item.iImage = entry == kUpRow ? kinds_.FolderIcon(view_->FolderPath())
                                      : kinds_.Icon(view_->Tree(), entry);
    }
}

// Fills the cell, frames it 2 pixels in, and fills share percent of the inner width with the bar.
// Example: an inner width of 80 and a share of 25 give a 20-pixel bar and a 60-pixel rest. Frames
// under 3 pixels wide or high get only the fill. Selected rows swap colours: the bar takes button
// face and the rest takes the background.
void CDiskUsageList::DrawShareCell(HDC dc, std::size_t row, bool selected) {
    RECT cell{};
    if (!ListView_GetSubItemRect(list_, static_cast<int>(row), kUsageShare, LVIR_BOUNDS, &cell)) {
        return;
    }
    const COLORREF background = colours_.background;
    const COLORREF text = colours_.defaultText;
    FillWith(dc, cell, selected ? highlight_ : background);
    RECT frame = cell;
    InflateRect(&frame, -2, -2);
    if (frame.right - frame.left < 3 || frame.bottom - frame.top < 3) {
        return;
    }
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT inner = frame;
    InflateRect(&inner, -1, -1);
    const int share = static_cast<int>(view_->Share(row));
    RECT bar = inner;
    bar.right = inner.left + MulDiv(share, inner.right - inner.left, 100);
    RECT rest = inner;
    rest.left = bar.right;
    FillWith(dc, bar, selected ? buttonFace_ : bar_);
    FillWith(dc, rest, selected ? background : buttonFace_);

    wchar_t label[8];
    // The buffer holds at most 7 characters, and "100%" needs 4.
    const int length = std::swprintf(label, 8, L"%d%%", share);
    SIZE extent{};
    GetTextExtentPoint32W(dc, label, length, &extent);
    // The label is centred in the inner rectangle, measured with the font that OnCustomDraw
    // selected.
    const int x = inner.left + (inner.right - inner.left - extent.cx) / 2;
    const int y = inner.top + (inner.bottom - inner.top - extent.cy) / 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Over the bar the text takes the background's colour, over the rest the text's.
    const std::pair<const RECT*, COLORREF> passes[] = {
        {&bar, selected ? text : background},
        {&rest, text},
    };
    // Each pass clips to its rectangle, so a label that crosses the bar's edge changes colour at
    // that edge. An empty rectangle is skipped.
    for (const auto& [clip, colour] : passes) {
        if (clip->right > clip->left) {
            SetTextColor(dc, colour);
            ExtTextOutW(dc, x, y, ETO_CLIPPED, clip, label, static_cast<UINT>(length), nullptr);
        }
    }
}

LRESULT CDiskUsageList::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    // One notification before and one after each row, none per cell: asking for every cell made
    // the control paint cell by cell, which doubled the time of a repaint under Wine. The bar is
    // painted over the share cell once the control has drawn the row (its text included, which
    // stays for readers of the control's texts).
    const std::size_t row = draw.nmcd.dwItemSpec;
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // The list's font is taken once per paint and selected around DrawShareCell, so the
            // label is measured and drawn in it.
            font_ = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            // Out-of-range rows and the ".." row get the default look and no bar.
            if (!view_ || row >= view_->RowCount() || view_->RowEntry(row) == kUpRow) {
                return CDRF_DODEFAULT;
            }
            const DiskUsageEntry& record = view_->Tree()[view_->RowEntry(row)];
            draw.clrText = ChooseRowColours(record.attributes, false, 0, 0, colours_).text;
            // CDRF_NEWFONT makes the control use the clrText set above. CDRF_NOTIFYPOSTPAINT asks
            // for the post-paint stage where the bar is drawn.
            return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        case CDDS_ITEMPOSTPAINT: {
            if (!view_ || row >= view_->RowCount() || view_->RowEntry(row) == kUpRow) {
                return CDRF_DODEFAULT;
            }
            const bool selected =
                (ListView_GetItemState(list_, static_cast<int>(row), LVIS_SELECTED) &
                 LVIS_SELECTED) != 0;
            const HGDIOBJ font = SelectObject(draw.nmcd.hdc, font_);
            DrawShareCell(draw.nmcd.hdc, row, selected);
            // The previous font goes back into the control's DC.
            SelectObject(draw.nmcd.hdc, font);
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

// Notifications from other windows return false for the caller to handle; handled ones default to
// a result of 0.
bool CDiskUsageList::HandleNotify(NMHDR* header, LRESULT& result) {
    if (!list_ || header->hwndFrom != list_) {
        return false;
    }
    result = 0;
    switch (header->code) {
        case LVN_GETDISPINFOW:
            OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(header));
            return true;
        case NM_CUSTOMDRAW:
            result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
            return true;
        case NM_DBLCLK:
        case NM_RETURN:
            ActivateRow(SelectedRow());
            return true;
        case LVN_KEYDOWN:
            // Relies on the ".." row being the first whenever the view is not at the top.
            if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_BACK && view_ &&
                !view_->AtTop()) {
                ActivateRow(0);  // the ".." row
            }
            return true;
        case NM_RCLICK: {
            // GetMessagePos gives the screen position of the click, and the menu opens there.
            const DWORD position = GetMessagePos();
            ShowContextMenu({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
            return true;
        }
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return true;
        case LVN_ODFINDITEMW: {
            // Typing in the list jumps to the next row whose name starts with what was typed.
            const auto& find = *reinterpret_cast<NMLVFINDITEMW*>(header);
            // -1 means no match. It stays when the search is not by string, has no text, or finds
            // nothing.
            result = -1;
            if (!view_ || !(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) {
                return true;
            }
            const std::string typed = Narrow(find.lvfi.psz);
            const std::size_t count = view_->RowCount();
            // The search wraps: with 10 rows and iStart 12 it starts at row 2, tries rows 2 to 9,
            // then 0 and 1. The ".." row matches by its display text, and the typed prefix is
            // compared without regard to case.
            const std::size_t start =
                find.iStart >= 0 && count ? static_cast<std::size_t>(find.iStart) % count : 0;
            for (std::size_t step = 0; step < count && !typed.empty(); ++step) {
                const std::size_t row = (start + step) % count;
                const EntryIndex entry = view_->RowEntry(row);
                const std::string_view name = entry == kUpRow ? std::string_view(texts::kUsageUpRow)
                                                              : view_->Tree().Name(entry);
                if (name.size() >= typed.size() &&
                    EqualsNoCase(name.substr(0, typed.size()), typed)) {
                    result = static_cast<LRESULT>(row);
                    break;
                }
            }
            return true;
        }
        default:
            return false;
    }
}

// Returns 0 without a chosen row. A path the file system cannot describe gets the file menu.
int CDiskUsageList::ContextMenuId() const {
    const int row = SelectedRow();
    if (row < 0) {
        return 0;
    }
    DirEntry info;
    const bool folder = files_ && files_->GetInfo(FullPath(static_cast<std::size_t>(row)), info) &&
                        (info.attributes & kAttrDirectory);
    return folder ? IDR_MENU_USAGE_FOLDER : IDR_MENU_USAGE_FILE;
}

bool CDiskUsageList::ShowContextMenu(POINT screen) {
    const int menuId = ContextMenuId();
    if (!menuId) {
        return false;
    }
    // Shows nothing and returns false when no row is chosen or the menu resource does not load.
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(menuId)));
    if (!menu) {
        return false;
    }
    HMENU popup = GetSubMenu(menu.Get(), 0);
    SetMenuDefaultItem(popup, ID_ROW_OPEN, FALSE);
    // TPM_RETURNCMD returns the chosen command instead of posting it, so it is run here. A result
    // of 0 means the menu was dismissed.
    const int command = static_cast<int>(
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       screen.x, screen.y, 0, GetParent(list_), nullptr));
    if (command) {
        OnCommand(command);
    }
    return true;
}

// Returns true for its four commands even when no row is chosen, so they count as handled; any
// other id returns false.
bool CDiskUsageList::OnCommand(int id) {
    const int row = SelectedRow();
    HWND owner = list_ ? GetAncestor(list_, GA_ROOT) : nullptr;
    switch (id) {
        case ID_ROW_OPEN:
            if (row >= 0) {
                ShellOpen(owner, FullPath(static_cast<std::size_t>(row)));
            }
            return true;
        case ID_ROW_OPEN_FOLDER:
            if (row >= 0) {
                ShellOpenContainingFolder(owner, FullPath(static_cast<std::size_t>(row)));
            }
            return true;
        case ID_ROW_PROPERTIES:
            if (row >= 0) {
                ShellShowProperties(owner, FullPath(static_cast<std::size_t>(row)));
            }
            return true;
        case ID_ROW_SAVE_TO_FILE:
            // Export needs no chosen row; it takes every row through CDiskUsageListCells.
            RunExportCommand(owner, CDiskUsageListCells(*this));
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK CDiskUsageList::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // data is the CDiskUsageList that Attach registered.
    auto* self = reinterpret_cast<CDiskUsageList*>(data);
    switch (message) {
        case WM_NOTIFY: {
            // The header reports to the list control, not to the page.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Header notifications are forwarded here and still go on to default processing.
            if (header->hwndFrom == self->header_.Handle()) {
                self->header_.OnHeaderNotify(*header);
            }
            break;
        }
        case WM_DRAWITEM:
            // header_ draws its owner-drawn items; anything else falls through.
            if (self->header_.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        case WM_SIZE: {
            // Default handling runs first, so the control has its new size before the header is
            // arranged.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->header_.AutoArrange();
            return result;
        }
        case WM_GETDLGCODE: {
            // Enter opens the chosen row instead of going to the dialog's default button.
            const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
                return code | DLGC_WANTMESSAGE;
            }
            return code;
        }
        // This is the window's last message. The subclass is removed and list_ cleared, so the
        // destructor and later calls leave the destroyed handle alone.
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            self->header_.Detach();
            self->list_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tw
