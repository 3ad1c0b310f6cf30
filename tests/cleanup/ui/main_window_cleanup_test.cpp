// The cleanup tools inside the main window: its temporary-files tab on the system's own
// folders, and Ctrl+E emptying the recycle bin through the shell once the user agrees.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "cleanup/ui/installed_programs_page.h"
#include "cleanup/ui/temp_folders_page.h"
#include "framework/resources.h"
#include "resource.h"
#include "platform/win32/utf16.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

class MainWindowCleanupTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = false;
        Open();
        SetForegroundWindow(window_->Handle());
        uitest::Pump(100);
    }

    // What the isolated bin holds, seen from Wine as the desktop's trash folder.
    static fs::path TrashFiles() {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        return xdg ? fs::path(Widen(std::string("Z:") + xdg + "/Trash/files")) : fs::path();
    }
    static bool TrashEmpty() {
        std::error_code error;
        return !fs::exists(TrashFiles(), error) || fs::is_empty(TrashFiles(), error);
    }
    // Sends a file to the bin without a question.
    void Throw(const std::string& name) {
        const fs::path file = tree_.Path() / name;
        uitest::WriteBytes(file, "to the bin");
        const std::wstring from = file.wstring() + L'\0';
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from.c_str();
        operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
        ASSERT_EQ(SHFileOperationW(&operation), 0);
        ASSERT_FALSE(fs::exists(file));
    }
    void PressCtrlE(int answer) {
        bool asked = false;
        uitest::AnswerNextDialog(
            [&](HWND box) {
                asked = true;
                uitest::ClickButton(box, answer);
            },
            Own());
        uitest::PressCtrlKey(window_->Item(IDC_BTN_SEARCH), 'E');
        // Pumped like the program's own loop, accelerators included.
        EXPECT_TRUE(PumpUntil([&] { return asked; }, 10000)) << "the shell asked nothing";
        uitest::Pump(300);
    }
};

TEST_F(MainWindowCleanupTest, CtrlEAsksTheShellWhichEmptiesTheBinOnYes) {
    ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr) << "run under scripts/wine_env.sh";
    Throw("binned.tmp");
    ASSERT_FALSE(TrashEmpty());

    PressCtrlE(IDNO);
    EXPECT_FALSE(TrashEmpty());

    PressCtrlE(IDYES);
    EXPECT_TRUE(uitest::PumpUntil([] { return TrashEmpty(); }, 5000));
}

TEST_F(MainWindowCleanupTest, TemporaryFilesTabListsTheSystemTemporaryFolder) {
    auto* page = dynamic_cast<CTempFoldersPage*>(window_->Page(Tab::kTemporaryFiles));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(dynamic_cast<CInstalledProgramsPage*>(window_->Page(Tab::kPrograms)), nullptr);
    window_->SelectTab(Tab::kTemporaryFiles);
    // The sizes are counted once the tab is shown, behind the program's progress window.
    EXPECT_TRUE(
        uitest::PumpUntil([page] { return !page->Busy() && !page->SizesPending(); }, 20000));
    uitest::Pump(100);
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));
    // The prefix's TEMP lies inside the user's profile, which is guarded only as a whole.
    bool listed = false;
    for (size_t row = 0; row < page->Groups().size(); ++row) {
        if (page->Groups()[row].name != "Временные файлы Windows")
            continue;
        listed = true;
        wchar_t size[64] = L"";
        ListView_GetItemText(page->List().Handle(), static_cast<int>(row), 1, size, 64);
        EXPECT_NE(std::wstring(size), L"подсчёт...");
        EXPECT_NE(std::wstring(size), L"");
    }
    EXPECT_TRUE(listed);
    uitest::SaveScreenshot(window_->Handle(), "main_window_temporary_files");
    window_->SelectTab(Tab::kPrograms);
    uitest::Pump(100);
    uitest::SaveScreenshot(window_->Handle(), "main_window_installed_programs");
}

// Pictures for people: the two cleanup tabs, the temporary folders with their sizes counted and
// the programs list with two entries of the user's.
TEST_F(MainWindowCleanupTest, DISABLED_Screenshots) {
    const std::wstring list = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::pair<const wchar_t*, const wchar_t*> programs[] = {
        {L"TwShotEditor", L"Текстовый редактор 2.1"}, {L"TwShotPlayer", L"Media Player 11"}};
    const wchar_t command[] = L"\"C:\\Program Files\\Shot\\uninstall.exe\" /S";
    for (const auto& [key, name] : programs) {
        const std::wstring path = list + key;
        RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"DisplayName", REG_SZ, name,
                        static_cast<DWORD>((wcslen(name) + 1) * sizeof(wchar_t)));
        RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"UninstallString", REG_SZ, command,
                        sizeof(command));
    }
    SetWindowPos(window_->Handle(), nullptr, 40, 40, 760, 520, SWP_NOZORDER);
    auto* temp = dynamic_cast<CTempFoldersPage*>(window_->Page(Tab::kTemporaryFiles));
    ASSERT_NE(temp, nullptr);
    window_->SelectTab(Tab::kTemporaryFiles);
    EXPECT_TRUE(
        uitest::PumpUntil([temp] { return !temp->Busy() && !temp->SizesPending(); }, 20000));
    temp->List().SetChecked(0, true);
    uitest::Pump(300);
    EXPECT_TRUE(uitest::SaveScreenshot(window_->Handle(), "cleanup-temporary-files"));

    window_->SelectTab(Tab::kPrograms);
    auto* page = dynamic_cast<CInstalledProgramsPage*>(window_->Page(Tab::kPrograms));
    ASSERT_NE(page, nullptr);
    uitest::ClickButton(page->Handle(), IDC_PROGRAMS_REFRESH);
    page->Select(0);
    uitest::Pump(300);
    EXPECT_TRUE(uitest::SaveScreenshot(window_->Handle(), "cleanup-installed-programs"));
    for (const auto& [key, name] : programs)
        RegDeleteKeyW(HKEY_CURRENT_USER, (list + key).c_str());
}

}  // namespace
}  // namespace tw
