// Pictures of the main window's tabs and of the small windows, for people to look at. Disabled
// in the test run; scripts/screenshots.sh runs them.
#include <windows.h>

#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "resource.h"
#include "search/ui/statistics_dialog.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

TEST(Screenshots, DISABLED_MainWindowTabsAndSmallWindows) {
    uitest::TempFolder folder;
    SettingsEnvironment environment;
    environment.iniPath = folder.Utf8() + "\\Tidewrack.ini";
    environment.windowsFolder = "C:\\windows";
    environment.now = static_cast<int64_t>(std::time(nullptr));
    Settings settings;
    settings.LoadSettings(environment);
    settings.window = {40, 40, 40 + 760, 40 + 520};
    CMainWindow window(settings, environment, "Tidewrack.exe");
    ASSERT_TRUE(window.Create(nullptr));
    ShowWindow(window.Handle(), SW_SHOW);
    uitest::Pump(500);

    for (int tab = 0; tab < static_cast<int>(Tab::kCount); ++tab) {
        window.SelectTab(static_cast<Tab>(tab));
        uitest::Pump(200);
        EXPECT_TRUE(uitest::SaveScreenshot(window.Handle(), "tab-" + std::to_string(tab + 1)));
    }

    bool shot = false;
    uitest::AnswerNextDialog([&](HWND dialog) {
        shot = uitest::SaveScreenshot(dialog, "about");
        uitest::ClickButton(dialog, IDOK);
    }, {window.Handle(), window.Progress().Handle()});
    SendMessageW(window.Handle(), WM_COMMAND, IDC_BTN_ABOUT, 0);
    EXPECT_TRUE(shot);

    SearchStatistics statistics;
    statistics.identical = {4, 9000};
    statistics.byMask = {12, 1536};
    statistics.filesAnalysed = 1234;
    statistics.elapsedSeconds = 3725;
    shot = false;
    uitest::AnswerNextDialog([&](HWND dialog) {
        shot = uitest::SaveScreenshot(dialog, "statistics");
        uitest::ClickButton(dialog, IDOK);
    }, {window.Handle(), window.Progress().Handle()});
    CStatisticsDlg(statistics).DoModal(window.Handle());
    EXPECT_TRUE(shot);

    window.Progress().Model().SetLine1("Поиск по маске");
    window.Progress().Model().SetLine2("C:\\windows\\system32\\drivers\\etc\\");
    window.Progress().Model().SetRange(0, 100);
    window.Progress().Model().SetPosition(40);
    window.Progress().Show();
    uitest::Pump(300);
    EXPECT_TRUE(uitest::SaveScreenshot(window.Progress().Handle(), "progress"));
    window.Progress().Hide();
    window.Destroy();
}

}  // namespace
}  // namespace tw
