/*
 * Edits a FindCriteria in the find dialog. ShowValues copies the criteria into the controls when
 * the dialog opens. OnCommand keeps the date radios exclusive and enables only the controls that
 * apply. ReadControls copies the controls back before the folder dialog opens and on OK. The
 * helpers convert between wide control text and narrow strings, and between the seconds kept in
 * the criteria and the local time that the date pickers show.
 */
#include "search_setup/ui/find_dialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include "base/split_list.h"
#include "framework/dialog_placement.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "search/find_activation.h"
#include "search_setup/ui/folder_dialog.h"

namespace tw {
namespace {

// The time kinds in combo-box order, so a selection index is stored as timeKind as it stands.
constexpr const wchar_t* kTimeKinds[] = {L"созданные", L"открытые", L"измененные"};
// Upper ends of the month and day spin ranges, whose lower ends are 0.
constexpr int kMonthsUpper = 12;
constexpr int kDaysUpper = 30;
// Seconds from 1601 (FILETIME) to 1970, in 100-nanosecond ticks.
constexpr std::int64_t kEpochTicks = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}
void Check(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
void Enable(HWND dialog, int id, bool on) {
    EnableWindow(GetDlgItem(dialog, id), on);
}

std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // The buffer holds the length plus the terminator. GetWindowTextW returns the number of
    // characters copied without the terminator, and the string is cut to that.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

std::int32_t ItemNumber(HWND dialog, int id) {
    BOOL good = FALSE;
    // The text is parsed as signed. An empty field or text that is not a number gives 0.
    const int value = static_cast<int>(GetDlgItemInt(dialog, id, &good, TRUE));
    return good ? value : 0;
}

// Calendar times are seconds since 1970 (UTC); the date pickers show local time.
SYSTEMTIME LocalTimeOf(std::int64_t seconds) {
    // Example: 0 seconds gives exactly kEpochTicks, midnight on 1 January 1970 UTC, which is then
    // converted to local time. The 64-bit tick count is split into the low and high halves that
    // FILETIME holds.
    const auto ticks = static_cast<std::uint64_t>(seconds * kTicksPerSecond + kEpochTicks);
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    FILETIME local{};
    SYSTEMTIME time{};
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &time);
    return time;
}

std::int64_t SecondsOf(const SYSTEMTIME& localTime) {
    FILETIME local{};
    FILETIME utc{};
    // If either conversion fails the result is 0, the start of 1970.
    if (!SystemTimeToFileTime(&localTime, &local) || !LocalFileTimeToFileTime(&local, &utc))
        return 0;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
    return (static_cast<std::int64_t>(ticks) - kEpochTicks) / kTicksPerSecond;
}

std::optional<std::string> AskForFile(HWND owner) {
    // Room for a path of up to 32767 characters plus its terminator.
    wchar_t path[32768] = L"";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // The filter is pairs of null-terminated strings ended by an extra null.
    dialog.lpstrFilter = L"All files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = static_cast<DWORD>(std::size(path));
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Cancel and failure both give nothing.
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return Narrow(path);
}

}  // namespace

// The system open-file dialog is the default chooser; SetFileChooser can replace it.
CFindDlg::CFindDlg(IFileSystem& files, FindCriteria criteria)
    : CDialog(IDD_FIND), files_(files), criteria_(std::move(criteria)), chooseFile_(AskForFile) {}

bool CFindDlg::OnInitDialog() {
    HWND kinds = Item(IDC_FIND_TIME_KIND);
    // The items are added before ShowValues, because CB_SETCURSEL selects by index and needs them
    // present. The size-unit index likewise becomes sizeUnit.
    for (const wchar_t* kind : kTimeKinds)
        SendMessageW(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    HWND units = Item(IDC_FIND_SIZE_UNIT);
    for (int unit = 0; unit < kSizeUnitCount; ++unit)
        SendMessageW(units, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(SizeUnitText(unit)).c_str()));
    SendDlgItemMessageW(Handle(), IDC_FIND_MONTHS_SPIN, UDM_SETRANGE32, 0, kMonthsUpper);
    SendDlgItemMessageW(Handle(), IDC_FIND_DAYS_SPIN, UDM_SETRANGE32, 0, kDaysUpper);
    ShowValues();
    CentreOverOwner(Handle());
    return true;
}

void CFindDlg::ShowValues() {
    HWND dialog = Handle();
    SetDlgItemTextW(dialog, IDC_FIND_WHERE, Widen(criteria_.where).c_str());
    SetDlgItemTextW(dialog, IDC_FIND_NAME, Widen(criteria_.nameMask).c_str());
    SetDlgItemTextW(dialog, IDC_FIND_COPIES_PATH, Widen(criteria_.duplicateOf).c_str());
    // Showing the path must not untick the box on the way (the path's own rule).
    Check(dialog, IDC_FIND_COPIES_OF, criteria_.duplicateOfChecked);
    SendDlgItemMessageW(dialog, IDC_FIND_TIME_KIND, CB_SETCURSEL, criteria_.timeKind, 0);
    Check(dialog, IDC_FIND_LAST_MONTHS, criteria_.lastMonths);
    Check(dialog, IDC_FIND_LAST_DAYS, criteria_.lastDays);
    Check(dialog, IDC_FIND_RANGE, criteria_.range);
    SendDlgItemMessageW(dialog, IDC_FIND_MONTHS_SPIN, UDM_SETPOS32, 0, criteria_.months);
    SendDlgItemMessageW(dialog, IDC_FIND_DAYS_SPIN, UDM_SETPOS32, 0, criteria_.days);
    SetDlgItemInt(dialog, IDC_FIND_MONTHS, static_cast<UINT>(criteria_.months), TRUE);
    SetDlgItemInt(dialog, IDC_FIND_DAYS, static_cast<UINT>(criteria_.days), TRUE);
    SYSTEMTIME from = LocalTimeOf(criteria_.from);
    SYSTEMTIME to = LocalTimeOf(criteria_.to);
    SendDlgItemMessageW(dialog, IDC_FIND_FROM, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&from));
    SendDlgItemMessageW(dialog, IDC_FIND_TO, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&to));
    Check(dialog, IDC_FIND_GREATER, criteria_.useGreaterThan);
    Check(dialog, IDC_FIND_LESS, criteria_.useLessThan);
    SetDlgItemInt(dialog, IDC_FIND_GREATER_VALUE, static_cast<UINT>(criteria_.greaterThan), TRUE);
    SetDlgItemInt(dialog, IDC_FIND_LESS_VALUE, static_cast<UINT>(criteria_.lessThan), TRUE);
    SendDlgItemMessageW(dialog, IDC_FIND_SIZE_UNIT, CB_SETCURSEL, criteria_.sizeUnit, 0);
    // The enabled state follows the boxes just set, so it is decided after them.
    EnableDateControls();
    EnableSizeControls();
}

void CFindDlg::ReadControls() {
    HWND dialog = Handle();
    criteria_.where = ItemText(dialog, IDC_FIND_WHERE);
    criteria_.nameMask = ItemText(dialog, IDC_FIND_NAME);
    criteria_.duplicateOf = ItemText(dialog, IDC_FIND_COPIES_PATH);
    criteria_.duplicateOfChecked = Checked(dialog, IDC_FIND_COPIES_OF);
    // With no selection (CB_ERR) the previous timeKind is kept; the same holds for sizeUnit below.
    const auto kind = SendDlgItemMessageW(dialog, IDC_FIND_TIME_KIND, CB_GETCURSEL, 0, 0);
    if (kind != CB_ERR)
        criteria_.timeKind = static_cast<std::int32_t>(kind);
    criteria_.lastMonths = Checked(dialog, IDC_FIND_LAST_MONTHS);
    criteria_.lastDays = Checked(dialog, IDC_FIND_LAST_DAYS);
    criteria_.range = Checked(dialog, IDC_FIND_RANGE);
    criteria_.months = ItemNumber(dialog, IDC_FIND_MONTHS);
    criteria_.days = ItemNumber(dialog, IDC_FIND_DAYS);
    SYSTEMTIME time{};
    // A picker that holds no valid date leaves the stored value unchanged.
    if (SendDlgItemMessageW(dialog, IDC_FIND_FROM, DTM_GETSYSTEMTIME, 0,
                            reinterpret_cast<LPARAM>(&time)) == GDT_VALID)
        criteria_.from = SecondsOf(time);
    if (SendDlgItemMessageW(dialog, IDC_FIND_TO, DTM_GETSYSTEMTIME, 0,
                            reinterpret_cast<LPARAM>(&time)) == GDT_VALID)
        criteria_.to = SecondsOf(time);
    criteria_.useGreaterThan = Checked(dialog, IDC_FIND_GREATER);
    criteria_.useLessThan = Checked(dialog, IDC_FIND_LESS);
    criteria_.greaterThan = ItemNumber(dialog, IDC_FIND_GREATER_VALUE);
    criteria_.lessThan = ItemNumber(dialog, IDC_FIND_LESS_VALUE);
    const auto unit = SendDlgItemMessageW(dialog, IDC_FIND_SIZE_UNIT, CB_GETCURSEL, 0, 0);
    if (unit != CB_ERR)
        criteria_.sizeUnit = static_cast<std::int32_t>(unit);
}

void CFindDlg::EnableDateControls() {
    HWND dialog = Handle();
    const bool months = Checked(dialog, IDC_FIND_LAST_MONTHS);
    const bool days = Checked(dialog, IDC_FIND_LAST_DAYS);
    const bool range = Checked(dialog, IDC_FIND_RANGE);
    // Each number field and its spin button are usable only while their radio is chosen.
    Enable(dialog, IDC_FIND_MONTHS, months);
    Enable(dialog, IDC_FIND_MONTHS_SPIN, months);
    Enable(dialog, IDC_FIND_DAYS, days);
    Enable(dialog, IDC_FIND_DAYS_SPIN, days);
    Enable(dialog, IDC_FIND_FROM, range);
    Enable(dialog, IDC_FIND_TO, range);
}

void CFindDlg::EnableSizeControls() {
    HWND dialog = Handle();
    // Looking for copies of one file, sizes do not apply.
    const bool sizes = !Checked(dialog, IDC_FIND_COPIES_OF);
    Enable(dialog, IDC_FIND_GREATER, sizes);
    Enable(dialog, IDC_FIND_LESS, sizes);
    Enable(dialog, IDC_FIND_SIZE_UNIT, sizes);
    // A limit's value field is enabled only when its own box is ticked and sizes apply.
    Enable(dialog, IDC_FIND_GREATER_VALUE, sizes && Checked(dialog, IDC_FIND_GREATER));
    Enable(dialog, IDC_FIND_LESS_VALUE, sizes && Checked(dialog, IDC_FIND_LESS));
}

bool CFindDlg::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_FIND_LAST_MONTHS:
        case IDC_FIND_LAST_DAYS:
        case IDC_FIND_RANGE:
            if (code == BN_CLICKED) {
                // The labels between the radios start groups of their own, so the radios are
                // made exclusive here.
                for (int radio : {IDC_FIND_LAST_MONTHS, IDC_FIND_LAST_DAYS, IDC_FIND_RANGE})
                    Check(Handle(), radio, radio == id);
                EnableDateControls();
            }
            // These ids return true for every notification, so only clicks act and nothing else
            // reaches the base class.
            return true;
        case IDC_FIND_GREATER:
        case IDC_FIND_LESS:
        case IDC_FIND_COPIES_OF:
            if (code == BN_CLICKED)
                EnableSizeControls();
            return true;
        case IDC_FIND_COPIES_PATH:
            // Emptying the path unticks "copies of" and so enables the size controls again. Typing
            // a path does not tick the box.
            if (code == EN_CHANGE && GetWindowTextLengthW(control) == 0 &&
                Checked(Handle(), IDC_FIND_COPIES_OF)) {
                Check(Handle(), IDC_FIND_COPIES_OF, false);
                EnableSizeControls();
            }
            return true;
        case IDC_FIND_WHERE_BROWSE:
            if (code == BN_CLICKED)
                ChooseFolders();
            return true;
        case IDC_FIND_COPIES_BROWSE:
            if (code == BN_CLICKED)
                ChooseFile();
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

void CFindDlg::ChooseFolders() {
    // The controls are read first, so a location typed into the field is what the folder dialog
    // starts from.
    ReadControls();
    std::vector<std::string> folders;
    // Empty items are dropped before the list reaches the folder dialog.
    for (std::string& item : SplitList(criteria_.where))
        if (!item.empty())
            folders.push_back(std::move(item));
    // Giving a folder list puts the folder dialog into check-box mode.
    CFolderDlg dialog(files_, recentFolders_);
    dialog.SetFolderList(std::move(folders));
    // Cancel leaves both the field and the criteria as they were.
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    std::string where;
    for (const std::string& folder : dialog.FolderList()) {
        if (!where.empty())
            where += ';';
        // A folder whose name holds the separator is quoted, as the field is read back.
        where += folder.find(';') == std::string::npos ? folder : '"' + folder + '"';
    }
    // The criteria and the field are set together, so a later ReadControls reads back the same
    // text.
    criteria_.where = where;
    SetDlgItemTextW(Handle(), IDC_FIND_WHERE, Widen(where).c_str());
}

void CFindDlg::ChooseFile() {
    // An empty chooser turns the button into a no-op.
    if (!chooseFile_)
        return;
    const std::optional<std::string> path = chooseFile_(Handle());
    if (!path)
        return;
    SetDlgItemTextW(Handle(), IDC_FIND_COPIES_PATH, Widen(*path).c_str());
    // The box is ticked after the path is set. The path is not empty then, so its change does not
    // untick the box.
    Check(Handle(), IDC_FIND_COPIES_OF, true);
    EnableSizeControls();
}

void CFindDlg::OnOK() {
    ReadControls();
    // The order matters: the controls are read, then normalised, then the filters that take part
    // are decided from the normalised values. Only then does the dialog end, so Criteria() returns
    // the final values.
    NormalizeFindCriteria(criteria_);
    SetFindActivation(criteria_);
    EndDialog(IDOK);
}

}  // namespace tw
