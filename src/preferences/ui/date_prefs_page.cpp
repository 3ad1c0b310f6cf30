/*
 * Runs the date preference page on the DateCriteria it is given. OnInitDialog shows the stored
 * values and enables only the controls of the chosen window; radio clicks enable them again.
 * TakeData builds a copy from the controls, may refuse with a message, and only on success
 * normalizes it and writes it back. Dates pass through the settings file's day text both ways, so
 * the pickers and the file agree on a day.
 */
#include "preferences/ui/date_prefs_page.h"

#include <commctrl.h>

#include <cstdio>

#include "app/settings.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "preferences/limit_text.h"
#include "resource.h"

namespace tw {
namespace {

// The spin ranges and the typed counts share these maximums.
constexpr int kMaxMonths = 12;
constexpr int kMaxDays = 30;

}  // namespace

CDatePrefsPage::CDatePrefsPage(DateCriteria& criteria, std::vector<std::string>& recentFolders,
                               IFileSystem& files)
    : CPreferencesPage(IDD_PREFS_DATE),
      criteria_(criteria),
      recent_(recentFolders),
      files_(files) {}

bool CDatePrefsPage::OnInitDialog() {
    // The spin ranges match the limits TakeData checks, so the arrows cannot produce a value it
    // refuses.
    SendDlgItemMessageW(Handle(), IDC_PREFS_MONTHS_SPIN, UDM_SETRANGE32, 0, kMaxMonths);
    SendDlgItemMessageW(Handle(), IDC_PREFS_DAYS_SPIN, UDM_SETRANGE32, 0, kMaxDays);
    // The folder section adds the folder list and its button bar.
    folders_.Attach(Handle(), IDC_PREFS_FOLDER_BAR, criteria_.excludeDirs, recent_, files_);
    SetDlgItemTextW(Handle(), IDC_PREFS_DAYS, std::to_wstring(criteria_.days).c_str());
    SetDlgItemTextW(Handle(), IDC_PREFS_MONTHS, std::to_wstring(criteria_.months).c_str());

    HWND kinds = Item(IDC_PREFS_TIME_KIND);
    for (UINT text : {IDS_TIME_CREATED, IDS_TIME_OPENED, IDS_TIME_MODIFIED})
        SendMessageW(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(text).c_str()));
    // The list index serves as timeKind here and in TakeData, so the kinds must be added in the
    // order of their values; any value out of range shows as creation time.
    const int kind = criteria_.timeKind >= kCreationTime && criteria_.timeKind <= kLastWriteTime
                         ? criteria_.timeKind
                         : kCreationTime;
    SendMessageW(kinds, CB_SETCURSEL, kind, 0);

    ShowDate(IDC_PREFS_FROM, criteria_.from);
    ShowDate(IDC_PREFS_TO, criteria_.to);
    // Any window kind other than last days or a range shows as last months.
    const int radio = criteria_.windowKind == kLastDays        ? IDC_PREFS_LAST_DAYS
                      : criteria_.windowKind == kExplicitRange ? IDC_PREFS_RANGE
                                                               : IDC_PREFS_LAST_MONTHS;
    for (int id : {IDC_PREFS_LAST_MONTHS, IDC_PREFS_LAST_DAYS, IDC_PREFS_RANGE})
        SetTicked(id, id == radio);
    // This must follow the radio ticks, since it reads them.
    EnableWindowControls();
    return true;
}

void CDatePrefsPage::EnableWindowControls() {
    const bool months = IsTicked(IDC_PREFS_LAST_MONTHS);
    const bool days = IsTicked(IDC_PREFS_LAST_DAYS);
    const bool range = IsTicked(IDC_PREFS_RANGE);
    Enable(IDC_PREFS_MONTHS, months);
    Enable(IDC_PREFS_MONTHS_SPIN, months);
    Enable(IDC_PREFS_DAYS, days);
    Enable(IDC_PREFS_DAYS_SPIN, days);
    Enable(IDC_PREFS_FROM, range);
    Enable(IDC_PREFS_TO, range);
}

// The pickers show the local calendar day the settings file keeps for the time.
void CDatePrefsPage::ShowDate(int id, std::int64_t time) {
    const std::string text = FormatRangeDate(time);
    int day = 0, month = 0, year = 0;
    // If the text does not read as day, month and year, the picker keeps what it showed.
    if (std::sscanf(text.c_str(), "%d.%d.%d", &day, &month, &year) != 3)
        return;
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    // Hour 1 matches the 01:00 that PickedDate reads back.
    date.wHour = 1;
    SendDlgItemMessageW(Handle(), id, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&date));
}

// The chosen day at 01:00 local time, as the settings file reads it back.
std::int64_t CDatePrefsPage::PickedDate(int id, std::int64_t fallback) const {
    SYSTEMTIME date{};
    // A picker without a valid date gives the fallback.
    if (SendDlgItemMessageW(Handle(), id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) !=
        GDT_VALID)
        return fallback;
    char text[32];
    // Day and month are padded to two digits, year to four, in the same dotted order ShowDate
    // reads.
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", date.wDay, date.wMonth, date.wYear);
    return ParseRangeDate(text, fallback);
}

bool CDatePrefsPage::OnCommand(int id, int code, HWND control) {
    // Folder bar commands are taken first; the section returns false for any other id.
    if (folders_.OnCommand(id))
        return true;
    // Switching the window kind only changes which controls can be used.
    if (id == IDC_PREFS_LAST_MONTHS || id == IDC_PREFS_LAST_DAYS || id == IDC_PREFS_RANGE) {
        EnableWindowControls();
        return true;
    }
    return CPreferencesPage::OnCommand(id, code, control);
}

bool CDatePrefsPage::OnNotify(NMHDR* header, LRESULT&) {
    return folders_.OnNotify(header);
}

bool CDatePrefsPage::TakeData() {
    // Working on a copy means a refusal below leaves criteria_ as it was.
    DateCriteria taken = criteria_;
    // A count is checked only while its window is chosen; otherwise an unreadable one is kept.
    const auto months = ParseLimitText(Narrow(Text(IDC_PREFS_MONTHS)), kMaxMonths);
    if (months)
        taken.months = *months;
    else if (IsTicked(IDC_PREFS_LAST_MONTHS))
        return Refuse(IDS_PREFS_MONTHS_BAD, IDC_PREFS_MONTHS);
    const auto days = ParseLimitText(Narrow(Text(IDC_PREFS_DAYS)), kMaxDays);
    if (days)
        taken.days = *days;
    else if (IsTicked(IDC_PREFS_LAST_DAYS))
        return Refuse(IDS_PREFS_DAYS_BAD, IDC_PREFS_DAYS);

    // CB_ERR means nothing is selected, so the stored kind stays.
    const auto kind = SendDlgItemMessageW(Handle(), IDC_PREFS_TIME_KIND, CB_GETCURSEL, 0, 0);
    if (kind != CB_ERR)
        taken.timeKind = static_cast<std::int32_t>(kind);
    // A date that cannot be read keeps the stored one.
    taken.from = PickedDate(IDC_PREFS_FROM, criteria_.from);
    taken.to = PickedDate(IDC_PREFS_TO, criteria_.to);
    // If no radio is ticked, the stored window kind stays.
    if (IsTicked(IDC_PREFS_LAST_DAYS))
        taken.windowKind = kLastDays;
    else if (IsTicked(IDC_PREFS_LAST_MONTHS))
        taken.windowKind = kLastMonths;
    else if (IsTicked(IDC_PREFS_RANGE))
        taken.windowKind = kExplicitRange;
    taken.excludeDirs = folders_.Folders();
    // The copy is normalized before it replaces the criteria.
    NormalizeDateCriteria(taken);
    criteria_ = std::move(taken);
    return true;
}

}  // namespace tw
