// The main window created from the real resources: start modes, placement, tabs, keys, tray and
// the settings written when it closes.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "app/ini_document.h"
#include "framework/resources.h"
#include "resource.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// Keys through the input queue, as the keyboard gives them; `keys` are pressed in order and
// released in reverse.
void PressKeys(HWND focus, std::initializer_list<WORD> keys) {
    // SendInput gives keys to whichever window has focus in the foreground thread, so the root
    // window is brought forward and `focus` is given the keyboard first; without this the keys
    // could reach another program.
    SetForegroundWindow(GetAncestor(focus, GA_ROOT));
    SetFocus(focus);
    // All key-downs are queued first, then the key-ups in reverse, and all go in one SendInput
    // call so no other input can come between them. For {VK_MENU, VK_F4} this gives Alt down, F4
    // down, F4 up, Alt up.
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click through the input queue at the centre of tab `index`. The position travels with
// the button events: a separate SetCursorPos may land after them.
void ClickTab(HWND tabs, int index) {
    RECT item{};
    // TCM_GETITEMRECT answers in the tab control's client coordinates, so the centre is mapped to
    // the screen before it becomes an absolute mouse position.
    SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tabs, &centre);
    SetForegroundWindow(GetAncestor(tabs, GA_ROOT));
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    const DWORD flags[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        inputs[i].type = INPUT_MOUSE;
        // Absolute mouse coordinates span 0 to 65535 across the screen, and the division rounds
        // up: x 100 on a 1366-pixel-wide screen gives (6553600 + 1365) / 1366 = 4798 rather than
        // 4797.
        inputs[i].mi.dx = (centre.x * 65536 + width - 1) / width;
        inputs[i].mi.dy = (centre.y * 65536 + height - 1) / height;
        // The first event only moves the pointer; the second and third press and release the left
        // button at the same point, because each carries the position too.
        inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags[i];
    }
    SendInput(3, inputs, sizeof(INPUT));
}

class MainWindowTest : public uitest::MainWindowFixture {};

TEST_F(MainWindowTest, AutoStartAppendsItsFoldersAndOpensTheSearchDialogOnce) {
    struct Case {
        const char* commandLine;
        std::vector<std::string> folders;  // empty: a normal start
    };
    // The cases cover both switch spellings and cases, a quoted program path with spaces, and a
    // folder list ending in ';' that yields no empty entry. The bare "-auto" without folders is
    // expected to start normally, with AutoMode false.
    const Case cases[] = {
        {R"(Tidewrack.exe -auto "C:\A;C:\B;")", {"C:\\A", "C:\\B"}},
        {R"(Tidewrack.exe /AUTO "C:\A;C:\B;")", {"C:\\A", "C:\\B"}},
        {R"("C:\Program Files\Tidewrack\Tidewrack.exe" -auto "C:\A;C:\B;")", {"C:\\A", "C:\\B"}},
        {R"(Tidewrack.exe -auto)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // The saved settings are set again before each Open, so every case sees one saved folder
        // that it must either restore or ignore.
        settings_.general.saveLastSearch = true;
        settings_.lastSearch.folders = {"D:\\Earlier\\"};
        Open(c.commandLine);
        const bool autoStart = !c.folders.empty();
        EXPECT_EQ(window_->AutoMode(), autoStart);
        // In auto mode the saved folders are not restored; otherwise they are.
        EXPECT_EQ(window_->Request().folders,
                  autoStart ? c.folders : std::vector<std::string>{"D:\\Earlier\\"});

        int dialogsOpened = 0;
        // The answer is registered before any pumping, so a search dialog opened during the pump
        // below is counted and cancelled.
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                ++dialogsOpened;
                uitest::ClickButton(dialog, IDCANCEL);
            },
            Own());
        // Auto mode gets up to 5 s for its dialog, a normal start only 500 ms. The further 300 ms
        // pump gives a second dialog time to appear, which would break the count of one.
        PumpUntil([&] { return dialogsOpened > 0; }, autoStart ? 5000 : 500);
        uitest::Pump(300);
        EXPECT_EQ(dialogsOpened, autoStart ? 1 : 0);
        // Cancel changes neither the folders nor the flags.
        EXPECT_EQ(window_->Request().folders,
                  autoStart ? c.folders : std::vector<std::string>{"D:\\Earlier\\"});
        EXPECT_FALSE(window_->Request().findDuplicates || window_->Request().findByMask ||
                     window_->Request().findByDate || window_->Request().findBySize);
        // Each case closes its window so the next Open starts from a new window with the settings
        // set above.
        Close();
    }
}

TEST_F(MainWindowTest, SavedRectangleSmallerThanTheMinimumIsEnlargedAtItsCorner) {
    settings_.general.saveWindowPos = true;
    // The saved rectangle is 200 by 80, below the minimum: the top-left corner stays at (100, 120)
    // while the right and bottom edges grow to reach 540 by 432.
    settings_.window = {100, 120, 300, 200};
    Open();
    RECT rc{};
    GetWindowRect(window_->Handle(), &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 120);
    EXPECT_EQ(rc.right - rc.left, 540);
    EXPECT_EQ(rc.bottom - rc.top, 432);

    // Dragging it smaller stops at the same size.
    MINMAXINFO info{};
    // The message is sent directly, so the test reads the minimum track size exactly as the
    // window's own handler fills it.
    SendMessageW(window_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 540);
    EXPECT_EQ(info.ptMinTrackSize.y, 432);
}

TEST_F(MainWindowTest, SavedRectangleOffEveryMonitorOpensOnTheNearestWorkArea) {
    settings_.general.saveWindowPos = true;
    settings_.window = {-20000, 300, -19200, 900};  // a monitor far to the left, now gone
    Open();
    RECT rc{};
    GetWindowRect(window_->Handle(), &rc);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The expected work area is taken from the monitor the window ended on, with the nearest
    // monitor as the fallback.
    ASSERT_TRUE(
        GetMonitorInfoW(MonitorFromWindow(window_->Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_EQ(rc.left, work.left);  // moved in from the left, its size kept
    // The saved width is 800; it is kept unless the work area is narrower, in which case the
    // window is as wide as the work area. Vertically it is only checked to lie within the work
    // area.
    EXPECT_EQ(rc.right - rc.left, std::min<LONG>(800, work.right - work.left));
    EXPECT_GE(rc.top, work.top);
    EXPECT_LE(rc.bottom, work.bottom);
}

TEST_F(MainWindowTest, HasSixButtonsAndNineTabsWithTheirCaptions) {
    Open();
    for (int id : {IDC_BTN_SEARCH, IDC_BTN_SETTINGS, IDC_BTN_RECYCLE, IDC_BTN_HELP, IDC_BTN_ABOUT,
                   IDC_BTN_EXIT})
        EXPECT_TRUE(IsWindowVisible(window_->Item(id))) << id;

    HWND tabs = window_->Item(IDC_MAIN_TABS);
    const std::vector<std::wstring> expected = {
        L"Поиск по маске",      L"Поиск по размеру",        L"Поиск одинаковых", L"Поиск по дате",
        L"Временные файлы",     L"Установленные программы", L"Анализ...",        L"Поиск",
        L"Информация о системе"};
    // The count is asserted first, so the loop never asks for a tab that does not exist.
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // TCM_GETITEMW copies the caption into `text`, up to cchTextMax characters; 128 holds
        // every expected caption.
        wchar_t text[128] = L"";
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = ARRAYSIZE(text);
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), expected[i]) << i;
    }

    // Choosing a tab shows its page and hides the one before.
    window_->SelectTab(Tab::kDate);
    EXPECT_TRUE(IsWindowVisible(window_->Page(Tab::kDate)->Handle()));
    EXPECT_FALSE(IsWindowVisible(window_->Page(Tab::kMask)->Handle()));
}

TEST_F(MainWindowTest, ButtonsFollowTheRightEdgeAndTheTabsGrowWithTheWindow) {
    Open();
    // MapWindowPoints with a count of 2 converts both corners of the RECT from screen to
    // main-window client coordinates, so positions can be compared after the window grows.
    auto clientRect = [this](int id) {
        RECT rc{};
        GetWindowRect(window_->Item(id), &rc);
        MapWindowPoints(HWND_DESKTOP, window_->Handle(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const RECT exitBefore = clientRect(IDC_BTN_EXIT), searchBefore = clientRect(IDC_BTN_SEARCH);
    const RECT tabsBefore = clientRect(IDC_MAIN_TABS);
    RECT window{};
    GetWindowRect(window_->Handle(), &window);
    // The window grows 100 pixels wider and 60 taller, while SWP_NOMOVE keeps its top-left corner
    // fixed.
    SetWindowPos(window_->Handle(), nullptr, 0, 0, window.right - window.left + 100,
                 window.bottom - window.top + 60, SWP_NOMOVE | SWP_NOZORDER);
    const RECT exitAfter = clientRect(IDC_BTN_EXIT), searchAfter = clientRect(IDC_BTN_SEARCH);
    const RECT tabsAfter = clientRect(IDC_MAIN_TABS);
    // The Exit button moves right by the full 100 and keeps its width, the Search button stays
    // where it was, and the tab control's right and bottom edges take all of the growth.
    EXPECT_EQ(exitAfter.left - exitBefore.left, 100);
    EXPECT_EQ(exitAfter.right - exitAfter.left, exitBefore.right - exitBefore.left);
    EXPECT_EQ(searchAfter.left, searchBefore.left);
    EXPECT_EQ(tabsAfter.right - tabsBefore.right, 100);
    EXPECT_EQ(tabsAfter.bottom - tabsBefore.bottom, 60);
}

TEST_F(MainWindowTest, CtrlAOpensTheAboutBox) {
    Open();
    bool aboutSeen = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            // Two items found in the dialog, the mail item and a non-empty web text, are taken as
            // the sign that it is the About box and not some other dialog.
            aboutSeen = GetDlgItem(dialog, IDC_ABOUT_MAIL) != nullptr &&
                        uitest::ItemText(dialog, IDC_ABOUT_WEB).size() > 0;
            uitest::ClickButton(dialog, IDOK);
        },
        Own());
    uitest::PressCtrlKey(window_->Item(IDC_BTN_SEARCH), 'A');
    EXPECT_TRUE(PumpUntil([&] { return aboutSeen; }));
}

TEST_F(MainWindowTest, MinimisingHidesInTheTrayAndOpenRestores) {
    Open();
    // The tray icon is created at start but only shown while the window is hidden.
    ASSERT_TRUE(window_->Tray().Created());
    EXPECT_FALSE(window_->Tray().IsShown());

    // "Open" while the window is visible changes nothing.
    SendMessageW(window_->Handle(), WM_COMMAND, ID_TRAY_OPEN, 0);
    EXPECT_TRUE(IsWindowVisible(window_->Handle()));
    EXPECT_FALSE(window_->Tray().IsShown());

    SendMessageW(window_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(window_->Handle()));
    EXPECT_TRUE(window_->Tray().IsShown());

    SendMessageW(window_->Handle(), WM_COMMAND, ID_TRAY_OPEN, 0);
    EXPECT_TRUE(IsWindowVisible(window_->Handle()));
    EXPECT_FALSE(window_->Tray().IsShown());
}

TEST_F(MainWindowTest, EscOnAnyPageLeavesTheProgramOpen) {
    Open();
    HWND tabs = window_->Item(IDC_MAIN_TABS);
    for (int tab = 0; tab < static_cast<int>(Tab::kCount); ++tab) {
        SCOPED_TRACE(tab);
        window_->SelectTab(static_cast<Tab>(tab));
        // Esc where the keyboard is on the page: its first control, or the tab strip.
        HWND page = window_->Page(static_cast<Tab>(tab))->Handle();
        // GetNextDlgTabItem with a null start returns the page's first tab-stop control; on a page
        // without one it returns null and the tab strip is used instead. Each page therefore gets
        // Esc twice, ending at the strip.
        HWND focus = GetNextDlgTabItem(page, nullptr, FALSE);
        for (HWND target : {focus ? focus : tabs, tabs}) {
            PressKeys(target, {VK_ESCAPE});
            // The predicate is never true, so this just pumps messages for 150 ms while the key is
            // handled.
            PumpUntil([] { return false; }, 150);
            ASSERT_NE(window_->Handle(), nullptr);
            EXPECT_TRUE(IsWindowVisible(window_->Handle()));
        }
    }
    // No settings file exists, which shows that no Esc ran the close path; each close checked in
    // the next test writes the file.
    EXPECT_FALSE(std::filesystem::exists(environment_.iniPath)) << "nothing was saved yet";
}

TEST_F(MainWindowTest, CloseBoxAndAltF4EndTheProgramAndSaveTheSettings) {
    struct Case {
        const char* name;
        void (*close)(HWND window);
    };
    const Case cases[] = {
        {"close box", [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4",
         [](HWND window) {
             PressKeys(window, {VK_MENU, VK_F4});
         }},
        {"tray menu", [](HWND window) { SendMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file before each case makes sure the file loaded below was written by this
        // case's close.
        std::filesystem::remove(environment_.iniPath);
        Open();
        c.close(window_->Handle());
        EXPECT_TRUE(PumpUntil([&] { return window_->Handle() == nullptr; }, 3000));
        IniDocument written;
        written.SetPath(environment_.iniPath);
        ASSERT_TRUE(written.Load());
        EXPECT_EQ(written.GetText("General", "FirstTime"), "0");
        // The finished window is released before the next case opens a new one.
        window_.reset();
    }
}

TEST_F(MainWindowTest, MinimisingTheProgressWindowGoesToTheTrayAndOpenBringsBothBack) {
    struct Case {
        const char* name;
        void (*minimise)(HWND progress);
    };
    const Case cases[] = {
        {"minimise box",
         [](HWND progress) { SendMessageW(progress, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
        {"\"Фоновый\"",
         [](HWND progress) { uitest::ClickButton(progress, IDC_PROGRESS_BACKGROUND); }},
    };
    Open();
    ASSERT_TRUE(window_->Tray().Created());
    CProgressWindow& progress = window_->Progress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the progress window disables the main window; both must be hidden by the
        // minimise and both shown again by the tray's Open.
        progress.Show();
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(progress.Handle()) != FALSE; }));
        EXPECT_FALSE(IsWindowEnabled(window_->Handle()));

        c.minimise(progress.Handle());
        uitest::Pump(100);
        EXPECT_FALSE(IsWindowVisible(progress.Handle()));
        EXPECT_FALSE(IsWindowVisible(window_->Handle()));
        EXPECT_TRUE(window_->Tray().IsShown()) << "the way back";

        SendMessageW(window_->Handle(), WM_COMMAND, ID_TRAY_OPEN, 0);
        uitest::Pump(100);
        EXPECT_TRUE(IsWindowVisible(window_->Handle()));
        EXPECT_TRUE(IsWindowVisible(progress.Handle()));
        EXPECT_FALSE(window_->Tray().IsShown());

        progress.Hide();
        // The case waits for the main window to be enabled again, so the next case starts from the
        // same state.
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(window_->Handle()) != FALSE; }));
    }
}

TEST_F(MainWindowTest, ClickingATabAfterTheArrowKeysShowsThatTab) {
    Open();
    HWND tabs = window_->Item(IDC_MAIN_TABS);
    const auto shows = [&](Tab tab) {
        return window_->SelectedTab() == tab &&
               IsWindowVisible(window_->Page(tab)->Handle()) != FALSE;
    };
    // Two Right arrows after the Size tab reach the Date tab, which gives the tab order Mask,
    // Size, Identical, Date. Every tab clicked afterwards lies before Date.
    ClickTab(tabs, static_cast<int>(Tab::kSize));
    ASSERT_TRUE(PumpUntil([&] { return shows(Tab::kSize); }, 2000));
    PressKeys(tabs, {VK_RIGHT});
    PressKeys(tabs, {VK_RIGHT});
    ASSERT_TRUE(PumpUntil([&] { return shows(Tab::kDate); }, 2000));
    for (Tab clicked : {Tab::kMask, Tab::kIdentical, Tab::kSize}) {
        SCOPED_TRACE(static_cast<int>(clicked));
        ClickTab(tabs, static_cast<int>(clicked));
        EXPECT_TRUE(PumpUntil([&] { return shows(clicked); }, 2000));
        // The extra pump after the tab shows checks that the selection does not slip back once the
        // click has been handled.
        uitest::Pump(50);
        EXPECT_TRUE(shows(clicked)) << "and stays";
    }
}

TEST_F(MainWindowTest, FirstStartWritesTheSettingsFileWhenTheWindowCloses) {
    Open();
    // SendMessageW returns only after the command is handled, and the handle is already null then:
    // closing and writing the settings are done inside that call.
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_EXIT, 0);
    ASSERT_EQ(window_->Handle(), nullptr);

    IniDocument written;
    written.SetPath(environment_.iniPath);
    ASSERT_TRUE(written.Load());
    EXPECT_EQ(written.GetText("General", "FirstTime"), "0");
    // One excluded folder is followed by "-1"; in the same way five masks, Mask0 to Mask4, are
    // written and Mask5 holds "-1".
    EXPECT_EQ(written.GetText("SearchDuplicates", "ExcludeDir0"), "C:\\windows\\");
    EXPECT_EQ(written.GetText("SearchDuplicates", "ExcludeDir1"), "-1");
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(written.GetText("SearchMask", "Mask" + std::to_string(i)), "-1") << i;
    EXPECT_EQ(written.GetText("SearchMask", "Mask5"), "-1");
    EXPECT_EQ(written.GetText("SearchMask", "Mask0"),
              "Временные файлы\t*.tmp;*.old;~*.*;*.chk;*.gid;*.syd;*.shd");
    // The rectangle the window had is kept for the next start.
    EXPECT_EQ(written.GetText("General", "WindowRight"), std::to_string(settings_.window.right));
    EXPECT_GE(settings_.window.right - settings_.window.left, 540);
}

}  // namespace
}  // namespace tw
