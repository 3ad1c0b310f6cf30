/*
 * Keeps a virtual list-view control in step with the row model rows_. The control holds only a row
 * count and asks for text, icon, check box and dimming through LVN_GETDISPINFOW, which the model
 * answers. Single additions sync the count at once, while batches post kSyncRows so that queued
 * batches share one sync. Changes that move rows call SyncItemCount(false), which also drops the
 * selection and focus. CBulkScope silences the total and checked labels in the parent window
 * during mass changes, and SubclassProc feeds header, size, sync and destroy messages back into
 * the object.
 */
#include "results/ui/result_list.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "base/format_size.h"
#include "base/text_case.h"
#include "platform/win32/raii.h"
#include "framework/resources.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/calendar_date.h"
#include "results/path_row.h"

namespace tw {
namespace {

// Pairs the SetWindowSubclass call with both RemoveWindowSubclass calls; all three must use the
// same id and procedure.
constexpr UINT_PTR kSubclassId = 0x7358;
// Posted to the list control after rows were added in bulk.
constexpr UINT kSyncRows = WM_APP + 102;

// Indexed by column: InsertColumns gives column i the title at i and uses i as its subitem, which
// OnGetDispInfo then passes to CellText.
constexpr UINT kColumnTitles[kColumnCount] = {
    IDS_COLUMN_NAME,    IDS_COLUMN_PATH,   IDS_SIZE,           IDS_COLUMN_SIZE_ON_DISK,
    IDS_COLUMN_CREATED, IDS_COLUMN_OPENED, IDS_COLUMN_CHANGED, IDS_COLUMN_TYPE,
};

}  // namespace

// While both flags are off, UpdateTotalsDisplay and UpdateCheckedDisplay return at once, so a mass
// change writes no labels per row; the destructor turns them on again and refreshes both label
// pairs once.
CResultList::CBulkScope::CBulkScope(CResultList& list) : list_(list) {
    list_.totalsDisplay_ = list_.checkedDisplay_ = false;
}

CResultList::CBulkScope::~CBulkScope() {
    list_.totalsDisplay_ = list_.checkedDisplay_ = true;
    list_.UpdateTotalsDisplay();
    list_.UpdateCheckedDisplay();
}

CResultList::~CResultList() {
    if (list_)
        RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
}

// files_ is stored before the null check, so path rows can still be read without a control. The
// subclass carries this pointer, so the object must stay at this address while the subclass is in
// place.
void CResultList::Attach(HWND list, const ListColours& colours, IFileSystem& files) {
    files_ = &files;
    list_ = list;
    if (!list_)
        return;
    SetWindowSubclass(list_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    header_.Attach(ListView_GetHeader(list_));
    ListView_SetExtendedListViewStyleEx(list_, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES,
                                        LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    // The model holds the check boxes and the dimmed state; the control asks for them.
    SendMessageW(list_, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK | LVIS_CUT, 0);
    InsertColumns();
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the call returns the system image list rather than one icon, and the
    // row kinds give indexes into it.
    auto small = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    auto large = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_ICON));
    if (small)
        ListView_SetImageList(list_, small, LVSIL_SMALL);
    if (large)
        ListView_SetImageList(list_, large, LVSIL_NORMAL);
    header_.AutoArrange();
    ApplySettings(colours);
    UpdateTotalsDisplay();
    UpdateCheckedDisplay();
}

void CResultList::InsertColumns() {
    for (int column = 0; column < kColumnCount; ++column) {
        std::wstring title = LoadText(kColumnTitles[column]);
        LVCOLUMNW item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = LVCFMT_LEFT;
        item.cx = 30;
        item.pszText = title.data();
        item.iSubItem = column;
        SendMessageW(list_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
    }
}

// The colours and the header setting are stored before the control check. With a control, the
// whole area is invalidated with erasing, so the new background replaces the old one.
void CResultList::ApplySettings(const ListColours& colours) {
    colours_ = colours;
    header_.SetAutoArrange(colours.autoArrange);
    header_.AutoArrange();
    if (!list_)
        return;
    ListView_SetBkColor(list_, colours_.background);
    ListView_SetTextBkColor(list_, colours_.background);
    ListView_SetTextColor(list_, colours_.defaultText);
    InvalidateRect(list_, nullptr, TRUE);
}

std::int64_t CResultList::LocalBias() {
    // The system turns file times into local times with today's bias; so does the list. Asking
    // for it is slow (the time zone is looked up each time): it is asked once per filling,
    // when the list is emptied.
    if (biasKnown_)
        return localBias_;
    FILETIME utc{}, local{};
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    const auto value = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    // Both values are in 100-nanosecond units, so a zone one hour east of UTC gives
    // 36,000,000,000. The value stays cached until Clear resets biasKnown_.
    localBias_ = value(local) - value(utc);
    biasKnown_ = true;
    return localBias_;
}

RowLook CResultList::LookOf(const FileRecord& record, std::uint32_t background,
                            std::uint32_t textColour) {
    RowLook look;
    look.colours = ChooseRowColours(record.attributes, record.compressed != 0, background,
                                    textColour, colours_);
    look.kind = kinds_.KindOf(rows_, record.path, record.attributes);
    look.localBias = LocalBias();
    return look;
}

bool CResultList::AppendRecord(const FileRecord& record, std::uint32_t background,
                               std::uint32_t textColour, std::uint32_t groupKey) {
    // Folders that also carry the system attribute are not listed; returning false lets the
    // single-row callers skip the sync.
    if ((record.attributes & kAttrDirectory) && (record.attributes & kAttrSystem))
        return false;
    rows_.Append(record, groupKey, LookOf(record, background, textColour));
    return true;
}

bool CResultList::AppendPathRecord(FileRecord record, std::uint32_t background,
                                   std::uint32_t textColour, std::uint32_t groupKey,
                                   PathRowDates dates) {
    if ((record.attributes & kAttrDirectory) && (record.attributes & kAttrSystem))
        return false;
    // The record is a copy, so zeroing its creation and write times leaves the caller's record
    // untouched; of the three dates, only the access date then has a value.
    if (dates == PathRowDates::kLastAccessOnly)
        record.creation = record.lastWrite = 0;
    RowLook look = LookOf(record, background, textColour);
    look.noSizeText = record.IsFolder();
    rows_.Append(record, groupKey, look);
    return true;
}

bool CResultList::AppendPath(const std::string& path, std::uint32_t attributes, std::uint64_t size,
                             std::uint32_t background, std::uint32_t textColour,
                             std::uint32_t groupKey, PathRowDates dates) {
    std::optional<FileRecord> record = ReadPathRecord(*files_, path, attributes, size);
    // False when no record could be read for the path, or when AppendPathRecord refused it.
    return record && AppendPathRecord(std::move(*record), background, textColour, groupKey, dates);
    return true;
}

// Adds one row at a time: the count is synced at once with the scroll position kept, and only the
// total labels change.
void CResultList::AddRecord(const FileRecord& record, std::uint32_t background,
                            std::uint32_t textColour) {
    if (!AppendRecord(record, background, textColour, 0))
        return;
    SyncItemCount(true);
    UpdateTotalsDisplay();
}

void CResultList::AddPath(const std::string& path, std::uint32_t attributes, std::uint64_t size,
                          std::uint32_t background, std::uint32_t textColour) {
    if (!AppendPath(path, attributes, size, background, textColour, 0, PathRowDates::kAll))
        return;
    SyncItemCount(true);
    UpdateTotalsDisplay();
}

// Every row of the batch goes into the model first, and one ScheduleSync then covers the whole
// batch. Rows that AppendRecord refuses are simply left out.
void CResultList::AddFoundRows(const FoundRowBatch& batch) {
    for (const FoundRow& row : batch)
        AppendRecord(row.record, 0, 0, 0);
    ScheduleSync();
}

void CResultList::AddPathRows(const FoundRowBatch& rows) {
    for (const FoundRow& row : rows)
        AppendPathRecord(row.record, 0, 0, 0, PathRowDates::kAll);
    ScheduleSync();
}

void CResultList::ScheduleSync() {
    // Telling the control its new row count costs milliseconds (it lays out its scroll bars):
    // the batches waiting in the queue are taken first, then the control and the labels learn
    // the new figures once.
    if (syncPending_)
        return;
    // syncPending_ stays true only while a kSyncRows message is queued. With no control, or when
    // posting fails, the sync runs at once. For example, three batches that arrive before the
    // message loop runs post one message, and one FlushSync covers all three.
    syncPending_ = list_ && PostMessageW(list_, kSyncRows, 0, 0);
    if (!syncPending_)
        FlushSync();
}

void CResultList::FlushSync() {
    // The flag is cleared first, so a batch that arrives after this sync posts a new message.
    syncPending_ = false;
    SyncItemCount(true);
    UpdateTotalsDisplay();
    UpdateCheckedDisplay();
}

// keepView is for rows added at the end: the flags keep the scroll position and avoid redrawing
// every row. Otherwise the row indexes now name other rows, so everything is redrawn and the
// selection and focus are dropped.
void CResultList::SyncItemCount(bool keepView) {
    if (!list_)
        return;
    SendMessageW(list_, LVM_SETITEMCOUNT, rows_.Count(),
                 keepView ? (LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL) : 0);
    if (!keepView) {
        // Rows moved under the selection. Setting the state of item -1 would visit every row
        // of a virtual list: only the selected ones are visited.
        for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
             row = ListView_GetNextItem(list_, row, LVNI_SELECTED))
            ListView_SetItemState(list_, row, 0, LVIS_SELECTED);
        const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
        if (focused >= 0)
            ListView_SetItemState(list_, focused, 0, LVIS_FOCUSED);
    }
    InvalidateRect(list_, nullptr, FALSE);
}

void CResultList::Repaint() {
    if (list_)
        InvalidateRect(list_, nullptr, FALSE);
}

std::uint64_t CResultList::ItemSize(size_t row) const {
    return row < rows_.Count() ? rows_.Row(row).size : 0;
}

std::uint64_t CResultList::ItemSizeOnDisk(size_t row) const {
    return row < rows_.Count() ? rows_.Row(row).sizeOnDisk : 0;
}

std::string CResultList::FullPath(size_t row) const {
    return row < rows_.Count() ? rows_.FullPath(row) : std::string();
}

// The scope ends before SyncItemCount, so the labels show the empty counters before the control is
// told it has no rows. Resetting biasKnown_ makes the next filling read the bias again.
void CResultList::Clear() {
    {
        CBulkScope bulk(*this);
        rows_.Clear();
        kinds_.Reset();
        biasKnown_ = false;
    }
    SyncItemCount(false);
}

void CResultList::RemoveItem(size_t row) {
    if (row >= rows_.Count())
        return;
    // Read before the removal, since the row is gone afterwards; the checked labels change only if
    // the removed row counted in them.
    const bool checked = rows_.Row(row).Checked();
    rows_.Remove(row);
    if (checked)
        UpdateCheckedDisplay();
    SyncItemCount(false);
    UpdateTotalsDisplay();
}

// The predicate is called with row indexes, and the scope refreshes the labels once after all
// removals.
void CResultList::RemoveRowsIf(const std::function<bool(size_t row)>& remove) {
    {
        CBulkScope bulk(*this);
        rows_.RemoveIf(remove);
    }
    SyncItemCount(false);
}

// A row is removed when the file system can no longer give information for its full path. With
// kCheckedRows, unchecked rows are kept without asking the file system.
void CResultList::PurgeMissing(PurgeScope scope) {
    {
        CBulkScope bulk(*this);
        IFileSystem& files = *files_;
        rows_.RemoveIf([&](size_t row) {
            if (scope == PurgeScope::kCheckedRows && !rows_.Row(row).Checked())
                return false;
            DirEntry info;
            return !files.GetInfo(rows_.FullPath(row), info);
        });
    }
    SyncItemCount(false);
}

void CResultList::SetChecked(size_t row, bool checked) {
    // Nothing is updated when the row is out of range or the model's SetChecked returns false;
    // otherwise only this one row is redrawn.
    if (row >= rows_.Count() || !rows_.SetChecked(row, checked))
        return;
    UpdateCheckedDisplay();
    if (list_)
        ListView_RedrawItems(list_, static_cast<int>(row), static_cast<int>(row));
}

void CResultList::SetRowTextColour(size_t row, std::uint32_t colour) {
    if (row >= rows_.Count())
        return;
    rows_.SetTextColour(row, colour);
    if (list_)
        ListView_RedrawItems(list_, static_cast<int>(row), static_cast<int>(row));
}

void CResultList::SetRowSizeOnDisk(size_t row, std::uint64_t sizeOnDisk) {
    if (row >= rows_.Count())
        return;
    rows_.SetSizeOnDisk(row, sizeOnDisk);
    if (list_)
        ListView_RedrawItems(list_, static_cast<int>(row), static_cast<int>(row));
    // The new size on disk may change both the total and the checked sums, so both label pairs are
    // refreshed.
    UpdateTotalsDisplay();
    UpdateCheckedDisplay();
}

// Out-of-range rows are skipped. The labels update and a full repaint happen once, and only when
// at least one row changed, since the changed rows may be scattered.
void CResultList::SetCheckedRows(const std::vector<size_t>& rows, bool checked) {
    bool changed = false;
    for (size_t row : rows)
        if (row < rows_.Count() && rows_.SetChecked(row, checked))
            changed = true;
    if (!changed)
        return;
    UpdateCheckedDisplay();
    Repaint();
}

void CResultList::SetLabel(int id, const std::wstring& text) {
    if (!list_)
        return;
    // The labels are children of the list's parent window and are found by id; a missing label is
    // skipped.
    HWND label = GetDlgItem(GetParent(list_), id);
    if (label)
        SetWindowTextW(label, text.c_str());
}

void CResultList::UpdateTotalsDisplay() {
    if (!totalsDisplay_)
        return;
    const RowCounters& counters = rows_.Counters();
    SetLabel(IDC_RESULTS_TOTAL_COUNT, std::to_wstring(counters.totalCount));
    SetLabel(IDC_RESULTS_TOTAL_SIZE,
             Widen(FormatSize(static_cast<int64_t>(counters.totalSizeOnDisk), 3)));
}

void CResultList::UpdateCheckedDisplay() {
    if (!checkedDisplay_)
        return;
    const RowCounters& counters = rows_.Counters();
    SetLabel(IDC_RESULTS_CHECKED_COUNT, std::to_wstring(counters.checkedCount));
    SetLabel(IDC_RESULTS_CHECKED_SIZE,
             Widen(FormatSize(static_cast<int64_t>(counters.checkedSizeOnDisk), 3)));
}

void CResultList::OnColumnClick(int column) {
    if (!sortingEnabled_ || column < 0 || column >= kColumnCount)
        return;
    // Clicking the sorted column flips the direction, while another column starts ascending;
    // clicking column 3 twice sorts it ascending, then descending. Sorting moves rows, so the view
    // is not kept.
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    header_.SetSortMark(sortColumn_, ascending_);
    {
        CBulkScope bulk(*this);
        rows_.Sort(sortColumn_, ascending_);
    }
    SyncItemCount(false);
}

void CResultList::OnGetDispInfo(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_.Count())
        return;
    const auto row = static_cast<size_t>(item.iItem);
    // The text is cut to fit the control's buffer along with its terminator: with cchTextMax 5, a
    // cell reading report.txt arrives as repo.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        textBuffer_ = Widen(rows_.CellText(row, item.iSubItem));
        const size_t length =
            std::min(textBuffer_.size(), static_cast<size_t>(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, textBuffer_.data(), length);
        item.pszText[length] = L'\0';
    }
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0)
        item.iImage = rows_.KindOf(row).icon;
    if (item.mask & LVIF_STATE) {
        const RowInfo& rowInfo = rows_.Row(row);
        // The model supplies both callback-mask states: state image 2 is the checked box and 1 the
        // empty one, and hidden rows are drawn dimmed through LVIS_CUT.
        item.state &= ~(LVIS_STATEIMAGEMASK | LVIS_CUT);
        item.state |= INDEXTOSTATEIMAGEMASK(rowInfo.Checked() ? 2 : 1);
        if (rowInfo.IsHidden())
            item.state |= LVIS_CUT;
        item.stateMask |= LVIS_STATEIMAGEMASK | LVIS_CUT;
    }
}

// Asks for a notice per item when painting starts, then gives each item its model row's text and
// background colours; CDRF_NEWFONT tells the control those values changed.
LRESULT CResultList::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            const size_t row = draw.nmcd.dwItemSpec;
            if (row >= rows_.Count())
                return CDRF_DODEFAULT;
            draw.clrText = rows_.Row(row).textColour;
            draw.clrTextBk = rows_.Row(row).background;
            return CDRF_NEWFONT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

void CResultList::OnClick(const NMITEMACTIVATE& click) {
    LVHITTESTINFO hit{};
    hit.pt = click.ptAction;
    const int row = static_cast<int>(
        SendMessageW(list_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Full-row select reports LVHT_ONITEM (which holds the state-icon bit) anywhere in the row.
    if (row < 0 || hit.flags != LVHT_ONITEMSTATEICON)
        return;
    // Only a click on the check box itself toggles the row. The toggle goes through SetChecked, so
    // the labels and that row are updated.
    SetChecked(static_cast<size_t>(row), !IsChecked(static_cast<size_t>(row)));
}

void CResultList::ToggleSelected() {
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
    int first = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // The focused row, or else the first selected one, leads, and every selected row takes the
    // opposite of the leader's state. For example, an unchecked focused row with a selection
    // holding one checked and one unchecked row leaves both checked. With nothing selected, only
    // the leader changes.
    const int leader = focused >= 0 ? focused : first;
    if (leader < 0 || static_cast<size_t>(leader) >= rows_.Count())
        return;
    const bool check = !IsChecked(static_cast<size_t>(leader));
    if (first < 0) {
        SetChecked(static_cast<size_t>(leader), check);
        return;
    }
    // The scope outlives the loop and the Repaint, so the labels are refreshed once when the
    // function returns.
    CBulkScope bulk(*this);
    for (int row = first; row >= 0; row = ListView_GetNextItem(list_, row, LVNI_SELECTED))
        if (static_cast<size_t>(row) < rows_.Count())
            rows_.SetChecked(static_cast<size_t>(row), check);
    Repaint();
}

int CResultList::FindRowByName(const NMLVFINDITEMW& find) const {
    // Typing in the list jumps to the next row whose name starts with what was typed.
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz)
        return -1;
    const std::string typed = Narrow(find.lvfi.psz);
    const size_t count = rows_.Count();
    if (typed.empty() || count == 0)
        return -1;
    // The search starts at iStart reduced modulo the row count, and passes the last row back to
    // row 0 only with LVFI_WRAP. With 10 rows and iStart 7 it tries rows 7 to 9, then rows 0 to 6
    // only when wrapping. The match is a case-insensitive prefix of the name.
    const size_t start = find.iStart >= 0 ? static_cast<size_t>(find.iStart) % count : 0;
    for (size_t step = 0; step < count; ++step) {
        const size_t row = (start + step) % count;
        if (row < start && !(find.lvfi.flags & LVFI_WRAP))
            break;
        const std::string_view name = rows_.Name(row);
        if (name.size() >= typed.size() && EqualsNoCase(name.substr(0, typed.size()), typed))
            return static_cast<int>(row);
    }
    return -1;
}

bool CResultList::HandleNotify(NMHDR* header, LRESULT& result) {
    // Only notifications from this list's own control are taken. result defaults to 0, and a true
    // return means the notice was handled.
    if (!list_ || header->hwndFrom != list_)
        return false;
    result = 0;
    switch (header->code) {
        case LVN_GETDISPINFOW:
            OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(header));
            return true;
        case LVN_ODFINDITEMW:
            result = FindRowByName(*reinterpret_cast<NMLVFINDITEMW*>(header));
            return true;
        case NM_CUSTOMDRAW:
            result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
            return true;
        case NM_CLICK:
            OnClick(*reinterpret_cast<NMITEMACTIVATE*>(header));
            return true;
        case LVN_KEYDOWN:
            if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_SPACE)
                ToggleSelected();
            return true;
        case NM_RCLICK: {
            // The menu opens at the cursor position of the current message, in screen coordinates.
            const DWORD position = GetMessagePos();
            ShowContextMenu({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
            return true;
        }
        case NM_DBLCLK:
            if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem >= 0)
                OnCommand(ID_ROW_OPEN);
            return true;
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return true;
        default:
            return false;
    }
}

int CResultList::FileMenuId() const {
    return IDR_MENU_ROW_FILE;
}

int CResultList::ContextMenuId() const {
    // Returns 0 (no menu) for an empty list or no selection. The first selected row gets the
    // folder menu when its path is a directory now, and FileMenuId's menu otherwise, which
    // includes a path that cannot be read.
    if (!list_ || rows_.Empty())
        return 0;
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    if (selected < 0 || static_cast<size_t>(selected) >= rows_.Count())
        return 0;
    DirEntry info;
    const bool folder = files_->GetInfo(rows_.FullPath(static_cast<size_t>(selected)), info) &&
                        (info.attributes & kAttrDirectory);
    return folder ? IDR_MENU_ROW_FOLDER : FileMenuId();
}

bool CResultList::ShowContextMenu(POINT screen) {
    const int menuId = ContextMenuId();
    if (!menuId)
        return false;
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(menuId)));
    if (!menu)
        return false;
    HMENU popup = GetSubMenu(menu.Get(), 0);
    SetMenuDefaultItem(popup, ID_ROW_OPEN, FALSE);
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen id, or 0 when the menu is dismissed,
    // instead of posting it, so the command goes through OnCommand here. A true return means a
    // menu was shown.
    const int command = static_cast<int>(
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       screen.x, screen.y, 0, GetParent(list_), nullptr));
    if (command)
        OnCommand(command);
    return true;
}

bool CResultList::OnCommand(int id) {
    // Refresh is handled here, and the two duplicates-list ids are refused with false. Every other
    // id is passed to commandSink_, and the call returns true even when no sink is set.
    switch (id) {
        case ID_ROW_REFRESH:
            PurgeMissing(PurgeScope::kAllRows);
            return true;
        case ID_ROW_CHECK_ALL_BUT_FIRST:
        case ID_ROW_REMOVE_UNPAIRED:
            return false;  // the duplicates list only
        default:
            ForwardCommand(id);
            return true;
    }
}

void CResultList::ForwardCommand(int id) {
    if (commandSink_)
        commandSink_(id);
}

LRESULT CALLBACK CResultList::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CResultList*>(data);
    switch (message) {
        case WM_NOTIFY: {
            // The header reports to the list control, not to the page.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == self->header_.Handle())
                self->header_.OnHeaderNotify(*header);
            break;
        }
        case WM_DRAWITEM:
            if (self->header_.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_SIZE: {
            // The control resizes itself first, so the columns are arranged to its new width.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->header_.AutoArrange();
            return result;
        }
        case kSyncRows:
            if (self->syncPending_)
                self->FlushSync();
            return 0;
        case WM_DESTROY:
            // The model is emptied while the control still exists, so the labels and the item
            // count are reset through it.
            self->Clear();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            // From here on, every method that tests list_ leaves the control alone, and the
            // destructor does not remove the subclass a second time.
            self->list_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tw
