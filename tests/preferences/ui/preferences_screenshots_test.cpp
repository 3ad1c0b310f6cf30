// Pictures of the preferences frame with each of its six pages and of the mask dialog, for
// people to look at. Disabled in the test run; scripts/screenshots.sh runs them.
#include <windows.h>

#include <ctime>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "preferences/ui/preferences_command.h"
#include "preferences/ui/preferences_driving.h"
#include "resource.h"
#include "shell_integration/ui/shell_integration.h"

namespace tw {
namespace {

TEST(Screenshots, DISABLED_PreferencesFrameWithEachPage) {
    uitest::TempFolder folder;
    SettingsEnvironment environment;
    environment.iniPath = folder.Utf8() + "\\Tidewrack.ini";
    environment.windowsFolder = "C:\\windows";
    environment.now = static_cast<int64_t>(std::time(nullptr));
    Settings settings;
    settings.LoadSettings(environment);
    // An extra mask group, excluded folders and a size limit give the pages more to show than the
    // defaults.
    settings.mask.groups.push_back("Архивы\t*.zip;*.rar;=off");
    settings.mask.excludeDirs = {"C:\\Program Files\\", "C:\\windows\\"};
    settings.duplicates.useSizeAtLeast = true;
    settings.duplicates.sizeAtLeast = 10;
    settings.duplicates.sizeUnit = 2;
    settings.date.excludeDirs = {"C:\\windows\\"};
    CShellIntegration shell(Widen(folder.Utf8()) + L"\\twshx.dll");
    const PreferencesContext context{settings, environment, SystemFileSystem(), &shell, {}, {}};

    const wchar_t* captions[] = {
        L"Поиск по маске", L"Поиск одинаковых", L"Поиск по размеру", L"Поиск по дате", L"Вид",
        L"Основные"};
    bool shot = false;
    uitest::AnswerNextDialog([&](HWND frame) {
        // The frame is moved to a fixed screen position without resizing or restacking, so every
        // picture frames it in the same place.
        SetWindowPos(frame, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (int i = 0; i < 6; ++i) {
            uitest::ChoosePage(frame, captions[i]);
            // Pumping for 150 ms lets the chosen page paint before its screenshot is taken.
            uitest::Pump(150);
            EXPECT_TRUE(uitest::SaveScreenshot(frame, "prefs-" + std::to_string(i + 1)));
        }
        // The frame goes back to the mask page because the mask dialog is opened from that page.
        uitest::ChoosePage(frame, captions[0]);
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                shot = uitest::SaveScreenshot(dialog, "prefs-mask-dialog");
                uitest::ClickButton(dialog, IDCANCEL);
            },
            {frame});
        HWND page = uitest::ShownPage(frame);
        // The first group is selected, and the change command then opens the mask dialog for it,
        // which the handler above photographs and cancels.
        ListView_SetItemState(GetDlgItem(page, IDC_PREFS_MASK_LIST), 0, LVIS_SELECTED,
                              LVIS_SELECTED);
        SendMessageW(page, WM_COMMAND, ID_MASK_LIST_CHANGE, 0);
        uitest::ClickButton(frame, IDCANCEL);
    });
    // With no owner the frame runs modally here, and the answer handlers run within this call, so
    // shot is only true if the mask dialog opened.
    RunPreferences(nullptr, context);
    EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace tw
