// Pictures of the main window's tabs and of the small windows, for people to look at. Disabled
// in the test run; scripts/screenshots.sh runs them.
#include <windows.h>

#include <gtest/gtest.h>

#include "resource.h"
#include "search/ui/statistics_dialog.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

class Screenshots : public uitest::MainWindowFixture {};

TEST_F(Screenshots, DISABLED_MainWindowTabsAndSmallWindows) {
    // The saved rectangle is left, top, right, bottom, so the window opens 760 by 520 pixels at
    // 40, 40; it is set before Open, which creates the window.
    settings_.window = {40, 40, 40 + 760, 40 + 520};
    Open();
    CMainWindow& window = *window_;
    uitest::Pump(500);

    // Each tab from the first up to the one before Tab::kCount is shown in turn and saved as
    // tab-1, tab-2 and so on, counted from one.
    for (int tab = 0; tab < static_cast<int>(Tab::kCount); ++tab) {
        window.SelectTab(static_cast<Tab>(tab));
        uitest::Pump(200);
        EXPECT_TRUE(uitest::SaveScreenshot(window.Handle(), "tab-" + std::to_string(tab + 1)));
    }

    // shot stays false unless the dialog callback ran, so the check after the command fails if no
    // about box appeared.
    bool shot = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            shot = uitest::SaveScreenshot(dialog, "about");
            uitest::ClickButton(dialog, IDOK);
        },
        {window.Handle(), window.Progress().Handle()});
    // The answer is armed before the command is sent, so the callback is already waiting when the
    // about box opens.
    SendMessageW(window.Handle(), WM_COMMAND, IDC_BTN_ABOUT, 0);
    EXPECT_TRUE(shot);

    SearchStatistics statistics;
    statistics.identical = {4, 9000};
    statistics.byMask = {12, 1536};
    statistics.filesAnalysed = 1234;
    // 3725 seconds is one hour, two minutes and five seconds.
    statistics.elapsedSeconds = 3725;
    shot = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            shot = uitest::SaveScreenshot(dialog, "statistics");
            uitest::ClickButton(dialog, IDOK);
        },
        {window.Handle(), window.Progress().Handle()});
    CStatisticsDlg(statistics).DoModal(window.Handle());
    EXPECT_TRUE(shot);

    window.Progress().Model().SetLine1("Поиск по маске");
    window.Progress().Model().SetLine2("C:\\windows\\system32\\drivers\\etc\\");
    window.Progress().Model().SetRange(0, 100);
    // Position 40 in the range 0 to 100 fills the bar two fifths of the way.
    window.Progress().Model().SetPosition(40);
    window.Progress().Show();
    uitest::Pump(300);
    EXPECT_TRUE(uitest::SaveScreenshot(window.Progress().Handle(), "progress"));
    window.Progress().Hide();
}

}  // namespace
}  // namespace tw
