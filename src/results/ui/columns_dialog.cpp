/*
 * Runs a checkbox list of the export columns and records which ones were checked on OK. The
 * constructor preselects every index, OnInitDialog shows each name with its index stored as item
 * data, and OnOK rebuilds chosen_ from the checked items.
 */
#include "results/ui/columns_dialog.h"

#include <commctrl.h>

#include "framework/dialog_placement.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

constexpr int kColumnWidth = 150;

}  // namespace

CColumnsDlg::CColumnsDlg(std::vector<std::string> names)
    : CDialog(IDD_COLUMNS), names_(std::move(names)) {
    // Every column is preset, so Chosen is complete when the dialog closes without OK.
    for (std::size_t i = 0; i < names_.size(); ++i)
        chosen_.push_back(i);
}

bool CColumnsDlg::OnInitDialog() {
    HWND list = Item(IDC_COLUMNS_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = kColumnWidth;
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        std::wstring text = Widen(names_[i]);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = text.data();
        item.lParam = static_cast<LPARAM>(i);  // the column it stands for, whatever its text
        const auto row = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The index that LVM_INSERTITEMW returns is used rather than iItem, since the list view
        // may place the item elsewhere.
        ListView_SetCheckState(list, static_cast<int>(row), TRUE);
    }
    CentreOverOwner(Handle());
    return true;
}

void CColumnsDlg::OnOK() {
    HWND list = Item(IDC_COLUMNS_LIST);
    chosen_.clear();
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (!ListView_GetCheckState(list, row))
            continue;
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The stored index, not the display row or text, identifies the column, so repeated or
        // empty names are told apart.
        chosen_.push_back(static_cast<std::size_t>(item.lParam));
    }
    EndDialog(IDOK);
}

}  // namespace tw
