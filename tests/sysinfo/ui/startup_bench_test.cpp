// How long the main window takes to come up, and what the system-information tab costs when it
// is first shown. Disabled: it measures, it does not test; bench/startup/run.sh runs it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/placeholder_page.h"
#include "app/ui/main_window.h"
#include "resource.h"
#include "sysinfo/ui/system_info_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void Print(const char* what, std::vector<double> times) {
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, min %.1f ms, max %.1f ms (%zu runs)\n", what,
                times[times.size() / 2], times.front(), times.back(), times.size());
}

TEST(StartupBench, DISABLED_MainWindowAndTheSystemInformationTab) {
    uitest::TempFolder folder;
    SettingsEnvironment environment;
    environment.iniPath = folder.Utf8() + "\\Tidewrack.ini";
    environment.windowsFolder = "C:\\windows";
    environment.now = static_cast<int64_t>(std::time(nullptr));
    Settings settings;
    settings.LoadSettings(environment);

    std::vector<double> startUp, firstShow, clock;
    for (int run = 0; run < 21; ++run) {
        const auto start = Clock::now();
        CMainWindow window(settings, environment, "Tidewrack.exe", SystemFileSystem(),
                           SystemFileOperations());
        ASSERT_TRUE(window.Create(nullptr));
        ShowWindow(window.Handle(), SW_SHOW);
        UpdateWindow(window.Handle());
        // The first run loads what every later one finds ready.
        if (run > 0)
            startUp.push_back(Milliseconds(start));
        uitest::Pump(50);

        if (auto* page = dynamic_cast<CSystemInfoPage*>(window.Page(Tab::kSystemInfo))) {
            const auto shown = Clock::now();
            window.SelectTab(Tab::kSystemInfo);
            UpdateWindow(window.Handle());
            if (run > 0)
                firstShow.push_back(Milliseconds(shown));
            uitest::PumpUntil([&] { return page->ClockShown(); }, 15000);
            if (run > 0)
                clock.push_back(Milliseconds(shown));
        }
        window.Destroy();
        uitest::Pump(20);
    }
    Print("main window up", startUp);

    // What the tab adds to start-up: its page made (not shown) beside the empty placeholder
    // page it replaces, one after the other so both see the same load.
    HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 700, 460, nullptr,
                                nullptr, nullptr, nullptr);
    std::vector<double> withPage, withPlaceholder;
    for (int run = 0; run < 101; ++run) {
        auto start = Clock::now();
        {
            CSystemInfoPage page;
            ASSERT_TRUE(page.Create(host));
            if (run > 0)
                withPage.push_back(Milliseconds(start));
        }
        start = Clock::now();
        {
            CPlaceholderPage page(IDD_PAGE_FIND);
            ASSERT_TRUE(page.Create(host));
            if (run > 0)
                withPlaceholder.push_back(Milliseconds(start));
        }
    }
    DestroyWindow(host);
    Print("system page made", withPage);
    Print("placeholder page made", withPlaceholder);
    Print("system tab first shown", firstShow);
    Print("clock line filled after", clock);
}

}  // namespace
}  // namespace tw
