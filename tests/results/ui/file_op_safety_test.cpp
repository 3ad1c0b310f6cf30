// What the file commands must never do to the user's data: give two sources one target, take
// an identical folder that changed since the search, let Enter take every copy of a set, or let
// the shell's delete walk through a link into a folder outside.
#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>

#include <gtest/gtest.h>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/operations/prepare_batch.h"
#include "results/ui/duplicates_list.h"
#include "results/ui/file_op_commands.h"
#include "results/ui/result_page.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A symbolic link to a folder as Linux makes it, seen by Wine as a reparse point (0x410). Under
// Wine it is made by the Linux tool itself; on Windows by the system. False when neither works.
bool MakeFolderLink(const fs::path& target, const fs::path& link) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName) {
        char* unixTarget = unixName(target.wstring().c_str());
        fs::create_directories(link.parent_path());
        char* unixParent = unixName(link.parent_path().wstring().c_str());
        if (!unixTarget || !unixParent)
            return false;
        std::wstring command = L"start.exe /wait /unix /bin/ln -s \"" + Widen(unixTarget) +
                               L"\" \"" + Widen(unixParent) + L"/" + link.filename().wstring() +
                               L"\"";
        HeapFree(GetProcessHeap(), 0, unixTarget);
        HeapFree(GetProcessHeap(), 0, unixParent);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                            nullptr, nullptr, &startup, &process))
            return false;
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        uitest::PumpUntil(
            [&] { return GetFileAttributesW(link.wstring().c_str()) != INVALID_FILE_ATTRIBUTES; },
            5000);
    } else {
        CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2);
    }
    const DWORD attributes = GetFileAttributesW(link.wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

class FileOpSafetyTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = false;
        Open();
    }

    fs::path Path(const std::string& relative) const { return tree_.Path() / relative; }
    std::string Utf8(const std::string& relative) const { return Narrow(Path(relative).wstring()); }
    void Write(const std::string& relative, const std::string& content) {
        uitest::WriteBytes(Path(relative), content);
    }
    bool Exists(const std::string& relative) const {
        return GetFileAttributesW(Path(relative).wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    CResultList& Mask() { return List(Tab::kMask); }
    void AddRow(const std::string& relative, bool checked) {
        const DWORD attributes = GetFileAttributesW(Path(relative).wstring().c_str());
        Mask().AddPath(Utf8(relative), attributes,
                       fs::is_directory(Path(relative)) ? 0 : fs::file_size(Path(relative)), 0, 0);
        Mask().SetChecked(Mask().Count() - 1, checked);
    }
    void AddFolderCopy(const std::string& relative, std::uint32_t group, bool checked) {
        Identical().AddPathInGroup(Utf8(relative), FILE_ATTRIBUTE_DIRECTORY, 0, group, 0, 0);
        Identical().SetChecked(Identical().Count() - 1, checked);
    }
    void AddCopy(const std::string& relative, std::uint32_t group, bool checked) {
        Identical().AddPathInGroup(Utf8(relative), FILE_ATTRIBUTE_ARCHIVE,
                                   fs::file_size(Path(relative)), group, 0, 0);
        Identical().SetChecked(Identical().Count() - 1, checked);
    }

    // Runs `command` on the list of `tab`; each message box it raises is answered in turn with
    // the next of `answers` (its text is kept), and a box beyond them with No.
    void Run(Tab tab, CResultList& list, int command, std::vector<int> answers) {
        window_->SelectTab(tab);
        boxTexts_.clear();
        boxes_ = 0;
        Answer(std::move(answers));
        list.OnCommand(command);
        EXPECT_TRUE(WaitForOperation());
        uitest::Pump(100);
    }
    void Answer(std::vector<int> answers) {
        uitest::AnswerNextDialog(
            [this, answers](HWND box) {
                ++boxes_;
                for (HWND child = GetWindow(box, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT))
                    boxTexts_ += uitest::WindowText(child) + L"|";
                const int answer = answers.empty() ? IDNO : answers.front();
                Answer(answers.empty() ? answers
                                       : std::vector<int>(answers.begin() + 1, answers.end()));
                uitest::ClickButton(box, answer);
            },
            Own());
    }
    // Chooses `folder` in the folder dialog that the next command opens.
    void ChooseFolder(const std::string& folder) {
        uitest::AnswerNextDialog(
            [this, folder](HWND dialog) {
                SetDlgItemTextW(dialog, IDC_FOLDER_COMBO, Path(folder).wstring().c_str());
                uitest::ClickButton(dialog, IDOK);
            },
            Own());
    }

    std::wstring boxTexts_;
    int boxes_ = 0;
};

TEST_F(FileOpSafetyTest, TwoSameNamedFilesCopiedOrMovedIntoOneFolderBothSurvive) {
    Write("a\\same.tmp", "from a");
    Write("b\\same.tmp", "from b");
    fs::create_directories(Path("copied"));
    fs::create_directories(Path("moved"));
    AddRow("a\\same.tmp", true);
    AddRow("b\\same.tmp", true);

    window_->SelectTab(Tab::kMask);
    ChooseFolder("copied");
    Mask().OnCommand(ID_ROW_COPY);
    uitest::Pump(100);
    EXPECT_EQ(ReadFile(Path("copied\\same.tmp")), "from a");
    EXPECT_EQ(ReadFile(Path("copied\\same (2).tmp")), "from b");

    ChooseFolder("moved");
    Mask().OnCommand(ID_ROW_MOVE);
    uitest::Pump(100);
    EXPECT_EQ(ReadFile(Path("moved\\same.tmp")), "from a");
    EXPECT_EQ(ReadFile(Path("moved\\same (2).tmp")), "from b");
    EXPECT_FALSE(Exists("a\\same.tmp"));
    EXPECT_FALSE(Exists("b\\same.tmp"));
    EXPECT_EQ(Mask().Count(), 0u);
}

TEST_F(FileOpSafetyTest, AnIdenticalFolderThatChangedSinceTheSearchIsKeptAndTurnsRed) {
    settings_.general.useSystemDiskOperations = false;
    for (const char* folder : {"keep", "same", "grown", "edited"}) {
        Write(std::string(folder) + "\\a.txt", "alpha");
        Write(std::string(folder) + "\\sub\\b.txt", "bravo");
    }
    AddFolderCopy("keep", 4, false);
    AddFolderCopy("same", 4, true);
    AddFolderCopy("grown", 4, true);
    AddFolderCopy("edited", 4, true);
    // After the search: a file added to one copy, a file changed in another.
    Write("grown\\sub\\new.txt", "");
    Write("edited\\sub\\b.txt", "BRAVO");

    Run(Tab::kIdentical, Identical(), ID_ROW_DELETE, {IDYES});
    EXPECT_NE(boxTexts_.find(L"(1)"), std::wstring::npos) << Narrow(boxTexts_);
    EXPECT_FALSE(Exists("same"));
    EXPECT_TRUE(Exists("grown\\sub\\new.txt"));
    EXPECT_TRUE(Exists("edited\\sub\\b.txt"));
    EXPECT_TRUE(Exists("keep\\a.txt"));
    ASSERT_EQ(Identical().Count(), 3u);
    EXPECT_EQ(Identical().FullPath(1), Utf8("grown"));
    EXPECT_EQ(Identical().FullPath(2), Utf8("edited"));
    EXPECT_EQ(Identical().Rows().Row(1).textColour, kRowRefusedColour);
    EXPECT_EQ(Identical().Rows().Row(2).textColour, kRowRefusedColour);
}

TEST_F(FileOpSafetyTest, EnterOnTheLastCopyQuestionKeepsEveryCopy) {
    settings_.general.useSystemDiskOperations = false;
    Write("a1.dat", "set a");
    Write("a2.dat", "set a");
    AddCopy("a1.dat", 1, true);
    AddCopy("a2.dat", 1, true);

    window_->SelectTab(Tab::kIdentical);
    bool focusOnNo = false;
    bool pressed = false;
    uitest::AnswerNextDialog(
        [&](HWND box) {
            // Enter, as the keyboard gives it to the box's focused button.
            HWND focus = GetFocus();
            focusOnNo = focus == GetDlgItem(box, IDNO);
            PostMessageW(focus ? focus : box, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageW(focus ? focus : box, WM_KEYUP, VK_RETURN, 0xC0000001);
            pressed = true;
            // Should Enter have said Yes, the delete question that follows is refused.
            Answer({IDNO});
        },
        {window_->Handle(), window_->Progress().Handle()});
    Identical().OnCommand(ID_ROW_DELETE);
    uitest::Pump(100);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(focusOnNo);
    EXPECT_EQ(boxes_, 0) << "Enter said Yes to the last-copy question";
    EXPECT_TRUE(Exists("a1.dat"));
    EXPECT_TRUE(Exists("a2.dat"));
}

TEST_F(FileOpSafetyTest, TheShellNeverDeletesAFolderThatHoldsALinkToAFolderOutside) {
    settings_.general.useSystemDiskOperations = true;
    settings_.general.removeToRecycleBin = false;  // where Wine's shell walks into links
    Write("outside\\keep1.txt", "what the link points to");
    Write("outside\\deeper\\keep2.txt", "and below it");
    fs::create_directories(Path("empty outside"));
    Write("source\\plain.txt", "p");
    Write("source\\sub\\more.txt", "m");
    Write("contents\\x.txt", "x");
    Write("plain\\y.txt", "y");
    if (!MakeFolderLink(Path("outside"), Path("source\\sub\\link")) ||
        !MakeFolderLink(Path("empty outside"), Path("source\\sub\\link to empty")) ||
        !MakeFolderLink(Path("outside"), Path("contents\\link")))
        GTEST_SKIP() << "this system made no folder link";
    const auto outsideIntact = [&] {
        EXPECT_EQ(ReadFile(Path("outside\\keep1.txt")), "what the link points to");
        EXPECT_EQ(ReadFile(Path("outside\\deeper\\keep2.txt")), "and below it");
        EXPECT_TRUE(fs::is_directory(Path("empty outside")));
    };
    AddRow("source", true);
    AddRow("plain", true);

    // The shell takes the plain folder and asks its own question; the folder with the links
    // goes to the program's own walk, which asks its own.
    Run(Tab::kMask, Mask(), ID_ROW_DELETE, {IDYES, IDYES});
    EXPECT_NE(boxTexts_.find(L"Выбранные объекты (1) будут безвозвратно удалены!"),
              std::wstring::npos)
        << Narrow(boxTexts_);
    EXPECT_FALSE(Exists("plain"));
    outsideIntact();
    // The walk removes links as links. Wine cannot remove a Linux link to a folder at all, so
    // there the walk stops at the link and the folder stays with what it had not reached.
    if (Exists("source")) {
        std::printf("note: this system could not remove the folder link; the folder stays\n");
        EXPECT_FALSE(Exists("source\\plain.txt"));
    }

    // Deleting a folder's contents hands the link to the own walk too.
    Mask().Clear();
    AddRow("contents", false);
    ListView_SetItemState(Mask().Handle(), 0, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    Run(Tab::kMask, Mask(), ID_ROW_EMPTY_FOLDER, {IDYES, IDYES});
    EXPECT_FALSE(Exists("contents\\x.txt"));
    EXPECT_TRUE(Exists("contents"));
    outsideIntact();
}

}  // namespace
}  // namespace tw
