// The installed-programs page on the real registry of the Wine prefix, with fixture entries in
// both views of the machine's list and in the user's: a stand-in uninstaller (reg.exe removing
// its own key), a program that cannot start (message 163) and removal from the list (170).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "cleanup/ui/cleanup_fixtures.h"
#include "cleanup/ui/installed_programs_page.h"
#include "platform/win32/raii.h"
#include "cleanup/ui/process_launcher.h"
#include "cleanup/uninstall_entries.h"
#include "framework/long_operation.h"
#include "framework/page_context.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_registry.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

const std::wstring kList = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

std::wstring SystemFolderW() {
    wchar_t folder[MAX_PATH] = L"";
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// Runs the system's reg.exe with `arguments` and waits for it; its exit code.
DWORD Reg(const std::wstring& arguments) {
    const std::wstring program = SystemFolderW() + L"\\reg.exe";
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return GetLastError();
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

struct Fixture {
    std::wstring root;  // HKLM or HKCU
    std::wstring view;  // "/reg:64", "/reg:32"
    std::wstring key;
    std::wstring name;
    std::wstring command;
};

// Stands in for the system's launcher: records what it was asked to run and answers `result`,
// with `process` (when set) as the process to wait for.
class StandInLauncher final : public IProcessLauncher {
  public:
    int result = 0;
    HANDLE process = nullptr;
    std::vector<ResolvedCommand> runs;
    int Start(const ResolvedCommand& command, HWND, CHandle& started) override {
        runs.push_back(command);
        HANDLE copy = nullptr;
        if (process && DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0,
                                       FALSE, DUPLICATE_SAME_ACCESS))
            started.Reset(copy);
        return result;
    }
};

class InstalledProgramsPageTest : public testing::Test {
  protected:
    void SetUp() override {
        // The fixtures' keys have fixed names in the one registry every test program of the run
        // shares, and the tests run two at a time: one test's clean-up must not take the keys
        // of another running beside it.
        fixtureLock_.Reset(CreateMutexW(nullptr, FALSE, L"TidewrackUninstallListFixtures"));
        ASSERT_TRUE(fixtureLock_.Get());
        ASSERT_EQ(WaitForSingleObject(fixtureLock_.Get(), 120000), WAIT_OBJECT_0);
        const std::wstring reg = SystemFolderW() + L"\\reg.exe";
        fixtures_ = {
            // The stand-in uninstaller removes its own key and ends.
            {L"HKLM", L"/reg:64", L"TwFixtureNative", L"Tidewrack fixture native",
             reg + L" delete HKLM\\" + kList + L"TwFixtureNative /f /reg:64"},
            {L"HKLM", L"/reg:32", L"TwFixtureTwin", L"Tidewrack fixture twin 32",
             L"C:\\no such folder\\uninstall.exe /S"},
            {L"HKLM", L"/reg:64", L"TwFixtureTwin", L"Tidewrack fixture twin 64",
             L"C:\\no such folder\\uninstall.exe /S"},
            {L"HKCU", L"/reg:64", L"TwFixtureUser", L"Tidewrack fixture user",
             reg + L" delete HKCU\\" + kList + L"TwFixtureUser /f"},
        };
        for (const Fixture& f : fixtures_) {
            const std::wstring key = L"\"" + f.root + L"\\" + kList + f.key + L"\" ";
            ASSERT_EQ(Reg(L"add " + key + L"/v DisplayName /d \"" + f.name + L"\" /f " + f.view),
                      0u);
            ASSERT_EQ(
                Reg(L"add " + key + L"/v UninstallString /d \"" + f.command + L"\" /f " + f.view),
                0u);
        }
    }
    void TearDown() override {
        if (page_)
            page_->Destroy();
        page_.reset();
        for (const Fixture& f : fixtures_)
            Reg(L"delete \"" + f.root + L"\\" + kList + f.key + L"\" /f " + f.view);
        if (fixtureLock_.Get()) {
            ReleaseMutex(fixtureLock_.Get());
        }
    }

    void Open(IProcessLauncher& launcher = SystemProcessLauncher()) {
        // The progress window of the wait, as the main window has one.
        if (!operation_.Window().Handle()) {
            ASSERT_TRUE(operation_.Create(host_.Handle()));
        }
        const PageContext context{settings_, operation_, SystemFileSystem(), SystemFileOperations(),
                                  host_.Handle()};
        page_ = std::make_unique<CInstalledProgramsPage>(
            context, ProgramsPageServices{SystemRegistry(), SystemEnvironment(), launcher,
                                          Narrow(SystemFolderW())});
        ASSERT_TRUE(page_->Create(host_.Handle()));
        host_.Fit(page_->Handle());
        uitest::Pump(50);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const UninstallEntry& entry : page_->Entries())
            names.push_back(entry.displayName);
        return names;
    }
    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> rows;
        const int count = ListView_GetItemCount(page_->List());
        for (int row = 0; row < count; ++row) {
            wchar_t text[256] = L"";
            ListView_GetItemText(page_->List(), row, 0, text, 256);
            rows.push_back(text);
        }
        return rows;
    }
    size_t RowOf(const std::string& name) const {
        const std::vector<std::string> names = Names();
        return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    bool Listed(const std::string& name) const { return RowOf(name) < page_->Entries().size(); }
    bool KeyThere(const Fixture& f) const {
        return Reg(L"query \"" + f.root + L"\\" + kList + f.key + L"\" " + f.view) == 0;
    }
    // Runs `command` on the row of `name`, answering the questions that come with `answers`.
    void Run(const std::string& name, int command, std::vector<int> answers) {
        ASSERT_TRUE(Listed(name)) << name;
        page_->Select(RowOf(name));
        texts_.clear();
        asked_ = 0;
        Answer(answers);
        uitest::ClickButton(page_->Handle(), command);
        EXPECT_TRUE(uitest::PumpUntil([&] { return asked_ == answers.size() && !page_->Waiting(); },
                                      20000));
        uitest::Pump(50);
    }
    void Answer(std::vector<int> answers) {
        if (answers.empty())
            return;
        uitest::AnswerNextDialog(
            [this, answers](HWND box) {
                ++asked_;
                for (HWND child = GetWindow(box, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT))
                    texts_ += uitest::WindowText(child) + L"|";
                Answer({answers.begin() + 1, answers.end()});
                uitest::ClickButton(box, answers.front());
            },
            {host_.Handle(), page_->Handle()});
    }
    // The rows always show the entries, in the same order.
    void ExpectRowsMatchEntries() const {
        std::vector<std::wstring> names;
        for (const std::string& name : Names())
            names.push_back(Widen(name));
        EXPECT_EQ(Rows(), names);
    }

    std::vector<Fixture> fixtures_;
    CHandle fixtureLock_;
    test::PageHost host_;
    CLongOperation operation_;
    Settings settings_;
    std::unique_ptr<CInstalledProgramsPage> page_;
    std::wstring texts_;
    size_t asked_ = 0;
};

TEST_F(InstalledProgramsPageTest, ListsBothMachineViewsAndTheUser) {
    Open();
    for (const Fixture& f : fixtures_)
        EXPECT_TRUE(Listed(Narrow(f.name))) << Narrow(f.name);
    ExpectRowsMatchEntries();
    uitest::SaveScreenshot(host_.Handle(), "installed_programs_page");
}

TEST_F(InstalledProgramsPageTest, UninstallerThatRemovesItsKeyTakesItsRowAlong) {
    Open();
    const size_t before = page_->Entries().size();
    Run("Tidewrack fixture native", IDC_PROGRAMS_UNINSTALL, {});
    EXPECT_FALSE(KeyThere(fixtures_[0]));
    EXPECT_FALSE(Listed("Tidewrack fixture native"));
    EXPECT_EQ(page_->Entries().size(), before - 1);
    EXPECT_TRUE(IsWindowEnabled(host_.Handle()));

    // The user's own list works the same way.
    Run("Tidewrack fixture user", IDC_PROGRAMS_UNINSTALL, {});
    EXPECT_FALSE(KeyThere(fixtures_[3]));
    EXPECT_FALSE(Listed("Tidewrack fixture user"));
    EXPECT_TRUE(Listed("Tidewrack fixture twin 32"));
    EXPECT_TRUE(Listed("Tidewrack fixture twin 64"));
    ExpectRowsMatchEntries();
}

TEST_F(InstalledProgramsPageTest, MissingProgramAsksAndNoLeavesTheRegistryAlone) {
    Open();
    Run("Tidewrack fixture twin 32", IDC_PROGRAMS_UNINSTALL, {IDNO});
    EXPECT_NE(texts_.find(L"Произошла ошибка в процессе удаления программы 'Tidewrack fixture "
                          L"twin 32'.Возможно удаление программы уже было произведено.\nВы хотите "
                          L"удалить 'Tidewrack fixture twin 32' из списка 'Установка/Удаление "
                          L"программ'?"),
              std::wstring::npos)
        << Narrow(texts_);
    EXPECT_TRUE(KeyThere(fixtures_[1]));
    EXPECT_TRUE(KeyThere(fixtures_[2]));
    EXPECT_TRUE(Listed("Tidewrack fixture twin 32"));

    // Yes to the same question removes that entry, in its own view only.
    Run("Tidewrack fixture twin 32", IDC_PROGRAMS_UNINSTALL, {IDYES});
    EXPECT_FALSE(KeyThere(fixtures_[1]));
    EXPECT_TRUE(KeyThere(fixtures_[2]));
    EXPECT_FALSE(Listed("Tidewrack fixture twin 32"));
    EXPECT_TRUE(Listed("Tidewrack fixture twin 64"));
}

TEST_F(InstalledProgramsPageTest, RemoveEntryDeletesExactlyThatKey) {
    Open();
    Run("Tidewrack fixture twin 64", IDC_PROGRAMS_REMOVE_ENTRY, {IDNO});
    EXPECT_NE(texts_.find(L"Вы действительно хотите удалить программу 'Tidewrack fixture twin 64' "
                          L"из списка 'Установка/Удаление программ'?"),
              std::wstring::npos)
        << Narrow(texts_);
    EXPECT_TRUE(KeyThere(fixtures_[2]));

    Run("Tidewrack fixture twin 64", IDC_PROGRAMS_REMOVE_ENTRY, {IDYES});
    EXPECT_FALSE(KeyThere(fixtures_[2]));
    // The same name in the 32-bit view, and every other fixture, stay.
    EXPECT_TRUE(KeyThere(fixtures_[1]));
    EXPECT_TRUE(KeyThere(fixtures_[0]));
    EXPECT_TRUE(KeyThere(fixtures_[3]));
    EXPECT_FALSE(Listed("Tidewrack fixture twin 64"));
    EXPECT_TRUE(Listed("Tidewrack fixture twin 32"));
    ExpectRowsMatchEntries();
}

TEST_F(InstalledProgramsPageTest, AKeyThatCannotGoIsExplainedInRussian) {
    // A subkey makes the entry's key one the program will not delete as a whole.
    ASSERT_EQ(Reg(L"add \"HKCU\\" + kList + L"TwFixtureUser\\Inner\" /v X /d Y /f"), 0u);
    Open();
    Run("Tidewrack fixture user", IDC_PROGRAMS_REMOVE_ENTRY, {IDYES, IDOK});
    EXPECT_NE(texts_.find(L"Не удалось удалить 'Tidewrack fixture user'"), std::wstring::npos)
        << Narrow(texts_);
    EXPECT_NE(texts_.find(L"вложенные разделы"), std::wstring::npos) << Narrow(texts_);
    EXPECT_TRUE(KeyThere(fixtures_[3]));
    EXPECT_TRUE(Listed("Tidewrack fixture user"));
    Reg(L"delete \"HKCU\\" + kList + L"TwFixtureUser\\Inner\" /f");
}

TEST_F(InstalledProgramsPageTest, WhatTheLauncherReportsDecidesTheRow) {
    StandInLauncher launcher;
    Open(launcher);
    // The program is resolved before it is started: the stand-in gets reg.exe by its full path.
    launcher.result = 0;  // ran, but left its key behind
    Run("Tidewrack fixture native", IDC_PROGRAMS_UNINSTALL, {});
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(Widen(launcher.runs[0].program), SystemFolderW() + L"\\reg.exe");
    EXPECT_EQ(launcher.runs[0].arguments,
              Narrow(L"delete HKLM\\" + kList + L"TwFixtureNative /f /reg:64"));
    EXPECT_TRUE(Listed("Tidewrack fixture native"));

    launcher.result = ERROR_CANCELLED;  // the user refused the elevation: nothing is asked
    Run("Tidewrack fixture native", IDC_PROGRAMS_UNINSTALL, {});
    EXPECT_TRUE(Listed("Tidewrack fixture native"));

    launcher.result = ERROR_BAD_EXE_FORMAT;  // could not start: message 163, answered No
    Run("Tidewrack fixture native", IDC_PROGRAMS_UNINSTALL, {IDNO});
    EXPECT_NE(texts_.find(L"Произошла ошибка в процессе удаления программы"), std::wstring::npos);
    EXPECT_TRUE(KeyThere(fixtures_[0]));
    EXPECT_TRUE(Listed("Tidewrack fixture native"));
}

// While the uninstaller runs, the program's windows take no commands but this thread keeps
// handling messages; when it ends without its key, its row goes.
TEST_F(InstalledProgramsPageTest, WaitingForAnUninstallerKeepsTheMessagesFlowing) {
    StandInLauncher launcher;
    CHandle running(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    launcher.process = running.Get();
    Open(launcher);
    page_->Select(RowOf("Tidewrack fixture user"));
    uitest::ClickButton(page_->Handle(), IDC_PROGRAMS_UNINSTALL);
    uitest::Pump(300);
    EXPECT_TRUE(page_->Waiting());
    HWND progress = operation_.Window().Handle();
    EXPECT_TRUE(IsWindowVisible(progress));
    EXPECT_EQ(uitest::WindowText(progress), L"Ожидание завершения программы удаления...");
    EXPECT_FALSE(IsWindowEnabled(host_.Handle()));
    // A thread timer fires on this thread meanwhile.
    bool fired = false;
    static bool* firedAt = nullptr;
    firedAt = &fired;
    const UINT_PTR timer =
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { *firedAt = true; });
    EXPECT_TRUE(uitest::PumpUntil([&] { return fired; }));
    KillTimer(nullptr, timer);

    // The stand-in uninstaller removes its key and ends.
    ASSERT_EQ(Reg(L"delete \"HKCU\\" + kList + L"TwFixtureUser\" /f"), 0u);
    SetEvent(running.Get());
    EXPECT_TRUE(uitest::PumpUntil([&] { return !page_->Waiting(); }));
    EXPECT_FALSE(Listed("Tidewrack fixture user"));
    EXPECT_TRUE(IsWindowEnabled(host_.Handle()));
    EXPECT_FALSE(IsWindowVisible(progress));
    ExpectRowsMatchEntries();
}

TEST_F(InstalledProgramsPageTest, NoRowSelectedDoesNothing) {
    Open();
    const size_t before = page_->Entries().size();
    uitest::ClickButton(page_->Handle(), IDC_PROGRAMS_UNINSTALL);
    uitest::ClickButton(page_->Handle(), IDC_PROGRAMS_REMOVE_ENTRY);
    uitest::Pump(100);
    EXPECT_EQ(page_->Entries().size(), before);
    for (const Fixture& f : fixtures_)
        EXPECT_TRUE(KeyThere(f));
}

}  // namespace
}  // namespace tw
