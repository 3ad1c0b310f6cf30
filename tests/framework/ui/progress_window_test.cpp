// The progress window sent to the background by an owner that has no tray icon: the owner is
// only minimised, and restoring it brings the progress window back too.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/progress_window.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

TEST(ProgressWindowTest, WithoutATrayTheOwnerIsMinimisedAndBringsItBack) {
    // A plain window: a minimise command minimises it (no tray of its own).
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    CProgressWindow progress;
    ASSERT_TRUE(progress.Create(owner));
    for (const bool minimiseBox : {true, false}) {
        SCOPED_TRACE(minimiseBox ? "minimise box" : "\"Фоновый\"");
        progress.Show();
        uitest::Pump(50);
        ASSERT_TRUE(IsWindowVisible(progress.Handle()));
        if (minimiseBox)
            SendMessageW(progress.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        else
            uitest::ClickButton(progress.Handle(), IDC_PROGRESS_BACKGROUND);
        uitest::Pump(100);
        EXPECT_TRUE(IsIconic(owner));
        EXPECT_TRUE(IsWindowVisible(owner)) << "reachable from the taskbar";
        EXPECT_FALSE(IsWindowVisible(progress.Handle()));

        ShowWindow(owner, SW_RESTORE);
        uitest::PumpUntil([&] { return IsWindowVisible(progress.Handle()) != FALSE; }, 1000);
        EXPECT_FALSE(IsIconic(owner));
        EXPECT_TRUE(IsWindowVisible(progress.Handle())) << "back with its owner";
        progress.Hide();
        uitest::Pump(50);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    progress.Destroy();
    DestroyWindow(owner);
}

}  // namespace
}  // namespace tw
