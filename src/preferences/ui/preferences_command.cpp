/*
 * Runs the preferences dialog over a copy of the settings' records. On OK it puts the copies back,
 * saves the settings and notifies the result lists. A failed save is reported with the file path
 * and the system's text for the error, but still counts as OK.
 */
#include "preferences/ui/preferences_command.h"

#include <memory>
#include <string>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "preferences/preference_records.h"
#include "preferences/ui/date_prefs_page.h"
#include "preferences/ui/dup_prefs_page.h"
#include "preferences/ui/general_prefs_page.h"
#include "preferences/ui/mask_prefs_page.h"
#include "preferences/ui/preferences_frame.h"
#include "preferences/ui/size_prefs_page.h"
#include "preferences/ui/view_prefs_page.h"
#include "resource.h"
#include "shell_integration/ui/shell_integration.h"

namespace tw {
namespace {

std::wstring SystemMessage(int error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // When there is no system text the number itself is shown, e.g. "5". The trailing CR/LF that
    // FormatMessage appends are cut off.
    std::wstring text = length ? std::wstring(buffer, length) : std::to_wstring(error);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

void ReportUnsavedSettings(HWND owner, const std::string& path, int error) {
    std::wstring text = LoadText(IDS_SETTINGS_NOT_SAVED);
    // Each value replaces the next remaining %s, the path first and the system text second; a text
    // with fewer %s simply drops the rest.
    for (const std::wstring& value : {Widen(path), SystemMessage(error)}) {
        const size_t at = text.find(L"%s");
        if (at != std::wstring::npos)
            text.replace(at, 2, value);
    }
    ShowWarning(owner, text);
}

}  // namespace

bool RunPreferences(HWND owner, const PreferencesContext& context) {
    Settings& settings = context.settings;
    PreferenceRecords records = CopyPreferences(settings);
    CShellIntegration besideProgram;
    // When no integration is given, a local one is used, which lives only as long as this call.
    CShellIntegration& shell = context.shell ? *context.shell : besideProgram;
    // The recent folders are the live list in the settings, not part of the copied records, and
    // the three folder pages share it.
    std::vector<std::string>& recent = settings.general.sessionTexts;

    CPreferencesFrame frame(context.openHelp);
    frame.AddPage(IDS_SEARCH_BY_MASK,
                  std::make_unique<CMaskPrefsPage>(records.mask, recent, context.files));
    frame.AddPage(IDS_SEARCH_IDENTICAL,
                  std::make_unique<CDupPrefsPage>(records.duplicates, recent, context.files));
    frame.AddPage(IDS_SEARCH_BY_SIZE, std::make_unique<CSizePrefsPage>(records.size));
    frame.AddPage(IDS_SEARCH_BY_DATE,
                  std::make_unique<CDatePrefsPage>(records.date, recent, context.files));
    frame.AddPage(IDS_VIEW, std::make_unique<CViewPrefsPage>(records.colours));
    frame.AddPage(IDS_GENERAL, std::make_unique<CGeneralPrefsPage>(records.general, shell));
    // Cancel returns here, and the copied records are dropped with nothing written back.
    if (frame.DoModal(owner) != IDOK)
        return false;

    TakeBackPreferences(settings, std::move(records));
    int error = 0;
    if (!settings.SaveSettings(context.environment, &error))
        ReportUnsavedSettings(owner, context.environment.iniPath, error);
    // This runs after a failed save too, since the settings in memory already hold the new values.
    if (context.listSettingsChanged)
        context.listSettingsChanged();
    return true;
}

}  // namespace tw
