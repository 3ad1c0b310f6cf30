// The preferences and the help reached from the main window: its button, Ctrl+P and the search
// dialog's "Параметры"; what OK changes in the open lists and in the file, and what Cancel does
// not; the help file the help command opens.
#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "framework/resources.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "preferences/ui/preferences_driving.h"
#include "resource.h"
#include "results/ui/result_page.h"

namespace tw {
namespace {

class PreferencesFromMainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // The ini file sits in the per-test temp folder, so IniBytes reads exactly the file these
        // settings write.
        environment_.iniPath = folder_.Utf8() + "\\Tidewrack.ini";
        environment_.windowsFolder = "C:\\windows";
        environment_.now = static_cast<int64_t>(std::time(nullptr));
        settings_.LoadSettings(environment_);
        // Saving before the window exists puts a file on disk at once, which gives the Cancel test
        // bytes to compare against.
        ASSERT_TRUE(settings_.SaveSettings(environment_));
        // This is the program's accelerator table; PumpUntil hands it to PreTranslate, and that is
        // the only route by which the posted Ctrl+P and Ctrl+H reach the window.
        accelerators_ = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
        window_ = std::make_unique<CMainWindow>(settings_, environment_, "Tidewrack.exe",
                                                SystemFileSystem(), SystemFileOperations());
        ASSERT_TRUE(window_->Create(nullptr));
        ShowWindow(window_->Handle(), SW_SHOW);
        // The opener is replaced so each help request only records its file path in helpOpened_,
        // which lets the help test count and compare the requests.
        window_->Help().SetOpener(
            [this](HWND, const std::wstring& file) { helpOpened_.push_back(file); });
    }
    void TearDown() override {
        // window_ stays null when an assertion in SetUp returns before the window is made, so it
        // is checked before Destroy.
        if (window_)
            window_->Destroy();
    }

    // Pumps like the program's own loop, accelerators included.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
        return uitest::PumpUntil(done, milliseconds, [this](MSG& message) {
            // The window and its handle are checked first, so a message pumped after Destroy is
            // never handed to PreTranslate.
            return window_ && window_->Handle() && window_->PreTranslate(message, accelerators_);
        });
    }
    // `drive` gets the next dialog that opens over the main window.
    void WhenFrameOpens(std::function<void(HWND)> drive, std::vector<HWND> except = {}) {
        // The main window and its progress window are always excluded, so only a newly opened
        // dialog reaches drive; callers add dialogs already open, as the search dialog below.
        except.push_back(window_->Handle());
        except.push_back(window_->Progress().Handle());
        uitest::AnswerNextDialog(std::move(drive), except);
    }
    std::string IniBytes() const { return uitest::FileBytes(folder_.Path() / "Tidewrack.ini"); }

    uitest::TempFolder folder_;
    SettingsEnvironment environment_;
    Settings settings_;
    HACCEL accelerators_ = nullptr;
    std::unique_ptr<CMainWindow> window_;
    std::vector<std::wstring> helpOpened_;
};

TEST_F(PreferencesFromMainWindowTest, ButtonKeyAndSearchDialogOpenTheFrame) {
    std::vector<std::wstring> opened;
    auto closeFrame = [&](HWND frame) {
        opened.push_back(uitest::WindowText(frame));
        // The tree lists six captions, one for each page of the frame.
        EXPECT_EQ(uitest::TreeCaptions(frame).size(), 6u);
        uitest::ClickButton(frame, IDCANCEL);
    };

    WhenFrameOpens(closeFrame);
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_SETTINGS, 0);
    // No pumping is needed here: the frame runs modally inside the command, so it has been driven
    // and closed before SendMessage returns.
    ASSERT_EQ(opened.size(), 1u);

    WhenFrameOpens(closeFrame);
    // The key press arrives as input rather than a command, so it is only handled by the
    // accelerator-aware pump below.
    uitest::PressCtrlKey(window_->Handle(), 'P');
    PumpUntil([&] { return opened.size() == 2; });
    ASSERT_EQ(opened.size(), 2u);

    // New search, then "Параметры" in the search dialog: the frame opens over that dialog.
    HWND owner = nullptr;
    WhenFrameOpens([&](HWND search) {
        // Registered inside the search dialog's handler with that dialog excluded, so the next
        // dialog handed over is the frame opened by the options button, not the search dialog
        // again.
        WhenFrameOpens(
            [&](HWND frame) {
                owner = GetWindow(frame, GW_OWNER);
                closeFrame(frame);
            },
            {search});
        uitest::ClickButton(search, IDC_PARAMS_OPTIONS);
        uitest::ClickButton(search, IDCANCEL);
    });
    SendMessageW(window_->Handle(), WM_COMMAND, ID_NEW_SEARCH, 0);
    ASSERT_EQ(opened.size(), 3u);
    // The frame's owner must be the search dialog it was opened from, not the main window.
    EXPECT_NE(owner, window_->Handle());
    EXPECT_NE(owner, nullptr);
    for (const std::wstring& caption : opened)
        EXPECT_EQ(caption, L"Установки");
}

TEST_F(PreferencesFromMainWindowTest, ColourChosenWithOkRecoloursTheListsAndIsWritten) {
    constexpr COLORREF kChosen = RGB(10, 200, 30);
    WhenFrameOpens([&](HWND frame) {
        HWND view = uitest::ChoosePage(frame, L"Вид");
        ASSERT_TRUE(view);
        // The system's colour dialog, its red, green and blue typed in.
        uitest::AnswerNextDialog(
            [&](HWND colours) {
                SetDlgItemInt(colours, 706, GetRValue(kChosen), FALSE);
                SetDlgItemInt(colours, 707, GetGValue(kChosen), FALSE);
                SetDlgItemInt(colours, 708, GetBValue(kChosen), FALSE);
                uitest::ClickButton(colours, IDOK);
            },
            {frame, window_->Handle()});
        // The answer above is registered before this click, because the click is what opens the
        // colour dialog.
        uitest::ClickButton(view, IDC_PREFS_BACKGROUND);
        uitest::ClickButton(frame, IDOK);
    });
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_SETTINGS, 0);

    EXPECT_EQ(settings_.colours.background, kChosen);
    // All five result pages must pick up the new background, not just the one on show.
    for (Tab tab : {Tab::kMask, Tab::kSize, Tab::kIdentical, Tab::kDate, Tab::kFind}) {
        auto* page = dynamic_cast<CResultPage*>(window_->Page(tab));
        ASSERT_TRUE(page) << static_cast<int>(tab);
        HWND list = page->GetList().Handle();
        EXPECT_EQ(ListView_GetBkColor(list), kChosen) << static_cast<int>(tab);
    }
    // The colour is written as the decimal value of the COLORREF, followed by CRLF.
    EXPECT_NE(IniBytes().find("BkColor=" + std::to_string(kChosen) + "\r\n"), std::string::npos);
}

// Changes on every page, then "Отмена": the settings and the file stay exactly as they were,
// although the pages had read their controls.
TEST_F(PreferencesFromMainWindowTest, CancelAfterChangesLeavesTheFileByteIdentical) {
    const std::string before = IniBytes();
    const ListColours colours = settings_.colours;
    WhenFrameOpens([&](HWND frame) {
        // The mask page is the one shown when the frame opens, so it is changed without choosing
        // it.
        HWND mask = uitest::ShownPage(frame);
        // The first mask group is unchecked.
        ListView_SetCheckState(GetDlgItem(mask, IDC_PREFS_MASK_LIST), 0, FALSE);
        HWND duplicates = uitest::ChoosePage(frame, L"Поиск одинаковых");
        uitest::ClickButton(duplicates, IDC_PREFS_FIND_FOLDERS);
        uitest::ClickButton(duplicates, IDC_PREFS_USE_AT_LEAST);
        uitest::SetItemText(duplicates, IDC_PREFS_AT_LEAST, L"77");
        HWND size = uitest::ChoosePage(frame, L"Поиск по размеру");
        uitest::ClickButton(size, IDC_PREFS_EMPTY_FILES);
        HWND date = uitest::ChoosePage(frame, L"Поиск по дате");
        uitest::ClickButton(date, IDC_PREFS_LAST_DAYS);
        HWND view = uitest::ChoosePage(frame, L"Вид");
        uitest::ClickButton(view, IDC_PREFS_AUTO_ARRANGE);
        HWND general = uitest::ChoosePage(frame, L"Основные");
        uitest::ClickButton(general, IDC_PREFS_SOUND);
        uitest::ClickButton(general, IDC_PREFS_SAFE_LOW);
        uitest::ClickButton(frame, IDCANCEL);
    });
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_SETTINGS, 0);

    // Each expectation below checks a value that one of the clicks above would have changed.
    EXPECT_EQ(IniBytes(), before);
    EXPECT_TRUE(settings_.duplicates.compareFiles);
    EXPECT_FALSE(settings_.duplicates.useSizeAtLeast);
    EXPECT_TRUE(settings_.size.findEmptyFiles);
    EXPECT_TRUE(settings_.general.safeMode);
    EXPECT_TRUE(settings_.general.soundAfterFinish);
    EXPECT_EQ(settings_.colours.autoArrange, colours.autoArrange);
    EXPECT_EQ(settings_.mask.activePatterns.size(), 24u);  // the five built-in groups, all on
}

// The button, Ctrl+H and the frame's "Помощь" open one file: tidewrack.chm beside the program,
// the compiled help that the build puts there.
TEST_F(PreferencesFromMainWindowTest, HelpButtonKeyAndFrameOpenTheBuiltHelpFile) {
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_HELP, 0);
    uitest::PressCtrlKey(window_->Handle(), 'H');
    // The button's help opens inside SendMessage; the key press needs pumping, so this waits until
    // two paths have been recorded.
    PumpUntil([&] { return helpOpened_.size() == 2; });
    WhenFrameOpens([&](HWND frame) {
        uitest::ClickButton(frame, IDC_PREFS_HELP);
        uitest::ClickButton(frame, IDCANCEL);
    });
    SendMessageW(window_->Handle(), WM_COMMAND, IDC_BTN_SETTINGS, 0);

    // TestProgramFolder is joined to the file name directly, so it must end with a separator.
    const std::wstring expected = uitest::TestProgramFolder() + L"tidewrack.chm";
    ASSERT_EQ(helpOpened_.size(), 3u);
    for (const std::wstring& file : helpOpened_)
        EXPECT_EQ(file, expected);
    // The file is read to show that it really exists and to check its first four bytes.
    const std::string bytes = uitest::FileBytes(std::filesystem::path(expected));
    ASSERT_GE(bytes.size(), 4u) << Narrow(expected);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");
}

}  // namespace
}  // namespace tw
