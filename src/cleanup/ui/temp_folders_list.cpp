/*
 * Drives the temporary-files page's list-view control. Attach must come first: it sets the styles,
 * the shared system small-icon list and the three columns. Show then rebuilds one row per group.
 * ShowSize, ShowUncounted and the check-box calls address rows by index and compare that index
 * with the control's current item count, so an index left over from an earlier Show does nothing.
 * FitColumns reapplies the same width table through the shared column fitter.
 */
#include "cleanup/ui/temp_folders_list.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "base/format_size.h"
#include "cleanup/ui/fitted_columns.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

// Widths of the name, size and description columns, in that order. The size of this table is the
// number of columns Attach inserts, so kColumnTitles must have as many entries.
const std::vector<int> kColumnWidths = {100, 100, 300};
constexpr UINT kColumnTitles[] = {IDS_TEMP_COLUMN_NAME, IDS_TEMP_COLUMN_SIZE,
                                  IDS_TEMP_COLUMN_DESCRIPTION};

// Returns the folder's small icon as an index into the system image list that Attach installs, or
// -1 when the shell gives none.
int SmallIconOf(const std::string& folder) {
    SHFILEINFOW info{};
    const DWORD_PTR found = SHGetFileInfoW(Widen(folder).c_str(), 0, &info, sizeof(info),
                                           SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    return found ? info.iIcon : -1;
}

// Sets the text of one cell; subitem 0 is the name column, 1 the size and 2 the description.
void SetCell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void CTempFoldersList::Attach(HWND list) {
    list_ = list;
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    // The system's image list is shared: the list must never destroy it.
    SetWindowLongPtrW(list_, GWL_STYLE, GetWindowLongPtrW(list_, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    // With SHGFI_SYSICONINDEX the call returns the system image list itself, so any existing path
    // serves to fetch it.
    SHFILEINFOW info{};
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images)
        ListView_SetImageList(list_, images, LVSIL_SMALL);
    for (size_t column = 0; column < kColumnWidths.size(); ++column) {
        std::wstring title = LoadText(kColumnTitles[column]);
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        entry.fmt = LVCFMT_LEFT;
        entry.cx = kColumnWidths[column];
        entry.pszText = title.data();
        entry.iSubItem = static_cast<int>(column);
        SendMessageW(list_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&entry));
    }
    // Runs after every column exists, so the fitter sees all three.
    FitColumns();
}

void CTempFoldersList::Show(const std::vector<TempGroup>& groups) {
    ListView_DeleteAllItems(list_);
    const std::wstring measuring = LoadText(IDS_TEMP_MEASURING);
    for (size_t row = 0; row < groups.size(); ++row) {
        const TempGroup& group = groups[row];
        std::wstring name = Widen(group.name);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(row);
        item.pszText = name.data();
        // A group shows the icon of its first folder; a group with no folders gets no image.
        item.iImage = group.folders.empty() ? -1 : SmallIconOf(group.folders.front());
        // The cells below are set at the index the insert returned, which is the row the control
        // actually created.
        const int index = static_cast<int>(
            SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // The size cell shows the measuring text until ShowSize or ShowUncounted replaces it.
        SetCell(list_, index, 1, measuring);
        SetCell(list_, index, 2, Widen(group.description));
        ListView_SetCheckState(list_, index, FALSE);
    }
}

// Writes bytes through FormatSize; a row beyond Count leaves the list unchanged.
void CTempFoldersList::ShowSize(size_t row, std::uint64_t bytes) {
    if (row < Count())
        SetCell(list_, static_cast<int>(row), 1,
                Widen(FormatSize(static_cast<std::int64_t>(bytes), 3)));
}

void CTempFoldersList::ShowUncounted(size_t row) {
    if (row < Count())
        SetCell(list_, static_cast<int>(row), 1, L"");
}

size_t CTempFoldersList::Count() const {
    // Before Attach the count is 0, so every row-indexed call does nothing.
    return list_ ? static_cast<size_t>(ListView_GetItemCount(list_)) : 0;
}

bool CTempFoldersList::IsChecked(size_t row) const {
    // A row beyond the count reads as unchecked.
    return row < Count() && ListView_GetCheckState(list_, static_cast<int>(row)) != 0;
}

void CTempFoldersList::SetChecked(size_t row, bool checked) {
    if (row < Count())
        ListView_SetCheckState(list_, static_cast<int>(row), checked ? TRUE : FALSE);
}

void CTempFoldersList::FitColumns() {
    tw::FitColumns(list_, kColumnWidths);
}

}  // namespace tw
