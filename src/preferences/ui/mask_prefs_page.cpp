/*
 * Shows the mask groups as rows of a checkbox list view, and the excluded folders through a
 * CFolderListSection. The list itself holds the edited state. OnInitDialog builds the rows from
 * criteria_.groups, and the add, change and delete commands change them in place, whether they
 * come from the context menu, the button bar or a double-click. Rows() reads them back only when
 * TakeData writes the groups and folders into the criteria copy and rebuilds its active patterns.
 */
#include "preferences/ui/mask_prefs_page.h"

#include <commctrl.h>
#include <windowsx.h>

#include "framework/resources.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "preferences/mask_rows.h"
#include "preferences/ui/mask_dialog.h"
#include "resource.h"

namespace tw {
namespace {

constexpr int kNameWidth = 100;
constexpr int kPatternsWidth = 200;

// Reads one cell into a fixed buffer of 4096 characters; column 0 is the name and column 1 is the
// patterns.
std::string CellText(HWND list, int row, int column) {
    wchar_t text[4096] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = ARRAYSIZE(text);
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Narrow(text);
}

}  // namespace

CMaskPrefsPage::CMaskPrefsPage(MaskCriteria& criteria, std::vector<std::string>& recentFolders,
                               IFileSystem& files)
    : CPreferencesPage(IDD_PREFS_MASK),
      criteria_(criteria),
      recent_(recentFolders),
      files_(files) {}

HWND CMaskPrefsPage::List() const {
    return Item(IDC_PREFS_MASK_LIST);
}

bool CMaskPrefsPage::OnInitDialog() {
    HWND list = List();
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const struct {
        UINT title;
        int width;
    } columns[] = {{IDS_NAME, kNameWidth}, {IDS_MASK, kPatternsWidth}};
    for (int i = 0; i < 2; ++i) {
        std::wstring title = LoadText(columns[i].title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = title.data();
        column.cx = columns[i].width;
        column.iSubItem = i;
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    const std::vector<MaskGroup> rows = MaskRowsOf(criteria_.groups);
    for (size_t i = 0; i < rows.size(); ++i)
        InsertRow(static_cast<int>(i), rows[i]);

    // The bar's three buttons send the same command ids as the menu, so OnCommand handles both the
    // same way.
    bar_.Attach(Item(IDC_PREFS_MASK_BAR), ID_MASK_LIST_ADD, ID_MASK_LIST_CHANGE,
                ID_MASK_LIST_DELETE);
    folders_.Attach(Handle(), IDC_PREFS_MASK_FOLDER_BAR, criteria_.excludeDirs, recent_, files_);
    return true;
}

void CMaskPrefsPage::InsertRow(int index, const MaskGroup& group) {
    std::wstring name = Widen(group.name);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = name.data();
    // The control returns the index it actually used, so the texts and the tick go to that row
    // rather than to `index`.
    const int row =
        static_cast<int>(SendMessageW(List(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetRowTexts(row, group.name, group.patterns);
    // The tick can only be set once the row exists, which is why it comes after the insert.
    ListView_SetCheckState(List(), row, group.on ? TRUE : FALSE);
}

void CMaskPrefsPage::SetRowTexts(int index, const std::string& nameText,
                                 const std::string& patternsText) {
    std::wstring name = Widen(nameText);
    std::wstring patterns = Widen(patternsText);
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = name.data();
    SendMessageW(List(), LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = patterns.data();
    SendMessageW(List(), LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
}

std::vector<MaskGroup> CMaskPrefsPage::Rows() const {
    std::vector<MaskGroup> rows;
    const int count = ListView_GetItemCount(List());
    for (int i = 0; i < count; ++i)
        rows.push_back({CellText(List(), i, 0), CellText(List(), i, 1),
                        ListView_GetCheckState(List(), i) != FALSE});
    return rows;
}

int CMaskPrefsPage::FirstSelected() const {
    return ListView_GetNextItem(List(), -1, LVNI_SELECTED);
}

void CMaskPrefsPage::AddGroup() {
    CMaskDlg dialog({}, {});
    if (dialog.DoModal(GetAncestor(Handle(), GA_ROOT)) != IDOK)
        return;
    // The new group is appended at the end and starts switched off, whatever the dialog did.
    InsertRow(ListView_GetItemCount(List()), {dialog.Name(), dialog.Patterns(), false});
}

void CMaskPrefsPage::ChangeSelected() {
    const int row = FirstSelected();
    if (row < 0)
        return;
    CMaskDlg dialog(CellText(List(), row, 0), CellText(List(), row, 1));
    if (dialog.DoModal(GetAncestor(Handle(), GA_ROOT)) != IDOK)
        return;
    SetRowTexts(row, dialog.Name(), dialog.Patterns());  // the tick stays as it was
    // Clearing the selection on every row first leaves the changed row as the only selected and
    // focused one, and it is then scrolled into view.
    ListView_SetItemState(List(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(List(), row, FALSE);
}

// When several rows are selected, only the first one is removed.
void CMaskPrefsPage::DeleteSelected() {
    const int row = FirstSelected();
    if (row >= 0)
        ListView_DeleteItem(List(), row);
}

void CMaskPrefsPage::ShowMenu(POINT screen) {
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(IDR_MENU_MASK_LIST)));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu.Get(), 0);
    // Change and delete need a selected row, so both are greyed out without one; add stays
    // enabled.
    const UINT state = FirstSelected() < 0 ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(popup, ID_MASK_LIST_CHANGE, MF_BYCOMMAND | state);
    EnableMenuItem(popup, ID_MASK_LIST_DELETE, MF_BYCOMMAND | state);
    // Without TPM_RETURNCMD the chosen item arrives as WM_COMMAND to the page and goes through
    // OnCommand.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                   Handle(), nullptr);
}

bool CMaskPrefsPage::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case ID_MASK_LIST_ADD:
            AddGroup();
            return true;
        case ID_MASK_LIST_CHANGE:
            ChangeSelected();
            return true;
        case ID_MASK_LIST_DELETE:
            DeleteSelected();
            return true;
        default:
            // Other ids go to the folder section first, and reach the base page only when the
            // section does not claim them.
            if (folders_.OnCommand(id))
                return true;
            return CPreferencesPage::OnCommand(id, code, control);
    }
}

bool CMaskPrefsPage::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom == IDC_PREFS_MASK_LIST && header->code == NM_RCLICK) {
        // This is the click position in screen coordinates; GET_X_LPARAM keeps negative values on
        // monitors left of or above the primary one.
        const DWORD at = GetMessagePos();
        ShowMenu({GET_X_LPARAM(at), GET_Y_LPARAM(at)});
        result = 0;
        return true;
    }
    if (header->idFrom == IDC_PREFS_MASK_LIST && header->code == NM_DBLCLK) {
        // With no row selected this does nothing.
        ChangeSelected();
        result = 0;
        return true;
    }
    return bar_.OnNotify(header) || folders_.OnNotify(header);
}

bool CMaskPrefsPage::TakeData() {
    // Both fields are set before the active patterns are rebuilt from them, and the page never
    // refuses its data.
    criteria_.groups = MaskLinesOf(Rows());
    criteria_.excludeDirs = folders_.Folders();
    RebuildActivePatterns(criteria_);
    return true;
}

}  // namespace tw
