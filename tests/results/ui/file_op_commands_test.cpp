// The file commands of the result lists on real temporary trees: deletion through the shell
// and by the program's own walk, copy, move, the safety questions of the identical list, and
// compression on a scripted file system.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "base/format_size.h"
#include "framework/long_operation.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/operations/compress_rows.h"
#include "results/operations/prepare_batch.h"
#include "results/ui/file_op_commands.h"
#include "results/operations/scripted_operations.h"
#include "results/ui/list_probe.h"
#include "support/scripted_file_system.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Lets a link be made without the right to make links (developer mode).
constexpr DWORD kUnprivilegedLink = 0x2;

// Rows are added from real files under `tree_` through the window's lists, and commands are run
// with their message boxes answered in order.
class FileOpCommandsTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // This setting is changed before Open() creates the window.
        settings_.general.saveLastSearch = false;
        Open();
    }

    fs::path Path(const std::string& relative) const { return tree_.Path() / relative; }
    std::string Utf8(const std::string& relative) const { return Narrow(Path(relative).wstring()); }
    void Write(const std::string& relative, const std::string& content) {
        uitest::WriteBytes(Path(relative), content);
    }
    bool Exists(const std::string& relative) const {
        // GetFileAttributesW finds folders as well as files.
        return GetFileAttributesW(Path(relative).wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Lists `relative` on the mask tab, checked or not.
    void AddRow(const std::string& relative, bool checked, Tab tab = Tab::kMask) {
        CResultList& list = List(tab);
        // The attributes are read from the disk at the moment the row is added.
        const DWORD attributes = GetFileAttributesW(Path(relative).wstring().c_str());
        // Folders are listed with size 0 and files with their current size.
        list.AddPath(Utf8(relative), attributes,
                     fs::is_directory(Path(relative)) ? 0 : fs::file_size(Path(relative)), 0, 0);
        // The new row is the last one, so its index is Count() - 1.
        list.SetChecked(list.Count() - 1, checked);
    }
    // Rows given the same `group` form one set of identical copies in the identical list.
    void AddCopy(const std::string& relative, std::uint32_t group, bool checked) {
        CDuplicatesList& list = Identical();
        list.AddPathInGroup(Utf8(relative), FILE_ATTRIBUTE_ARCHIVE, fs::file_size(Path(relative)),
                            group, 0, 0);
        list.SetChecked(list.Count() - 1, checked);
    }
    std::vector<std::string> Rows(Tab tab) {
        std::vector<std::string> rows;
        // Full paths are returned in the list's row order.
        for (size_t row = 0; row < List(tab).Count(); ++row)
            rows.push_back(List(tab).FullPath(row));
        return rows;
    }

    // Runs `command` on the list of `tab`, answers the message boxes it raises in turn keeping
    // their texts, and waits for the work it started. A question nobody raised is reported.
    void Run(Tab tab, int command, std::vector<int> answers = {}) {
        // The tab is selected first, so the command runs on the page the user would see.
        window_->SelectTab(tab);
        boxTexts_.clear();
        // Each answered box lowers `pending_`, so a count left above 0 means fewer boxes came than
        // answers were given.
        pending_ = answers.size();
        // The answer is armed before the command because the boxes come up while OnCommand is
        // still running.
        AnswerBoxes(std::move(answers));
        List(tab).OnCommand(command);
        EXPECT_TRUE(WaitForOperation());
        uitest::Pump(100);
        EXPECT_EQ(pending_, 0u) << "a question the test expected was not asked";
    }
    void AnswerBoxes(std::vector<int> answers) {
        if (answers.empty())
            return;
        // Only the first answer is armed now; each box arms the next one.
        uitest::AnswerNextDialog(
            [this, answers](HWND box) {
                // The box caption and every child's text are appended with '|' between them, so a
                // test can search for a phrase in any box.
                boxTexts_ += uitest::WindowText(box) + L"|";
                for (HWND child = GetWindow(box, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT))
                    boxTexts_ += uitest::WindowText(child) + L"|";
                --pending_;
                // The rest of the answers are armed before the click, because the click can bring
                // up the next box at once.
                AnswerBoxes({answers.begin() + 1, answers.end()});
                uitest::ClickButton(box, answers.front());
            },
            Own());
    }

    // Holds the texts of every box answered in the last Run, which are cleared at its start.
    std::wstring boxTexts_;
    size_t pending_ = 0;
};

TEST_F(FileOpCommandsTest, ShellDeleteSendsTheFileToTheRecycleBin) {
    // The shell's own operation is used, with the recycle bin as the target.
    settings_.general.useSystemDiskOperations = true;
    settings_.general.removeToRecycleBin = true;
    Write("gone.tmp", "to the bin");
    Write("stays.tmp", "unchecked");
    AddRow("gone.tmp", true);
    AddRow("stays.tmp", false);
    // The trash path below is built from this variable.
    char* xdg = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(xdg, nullptr) << "run under scripts/wine_env.sh";

    // The shell asks its own question.
    Run(Tab::kMask, ID_ROW_DELETE, {IDYES});

    EXPECT_FALSE(Exists("gone.tmp"));
    EXPECT_TRUE(Exists("stays.tmp"));
    // The deleted row leaves the list, and the unchecked row stays.
    EXPECT_EQ(Rows(Tab::kMask), std::vector<std::string>{Utf8("stays.tmp")});
    // Wine's bin is the desktop's trash folder.
    const std::wstring trash = Widen(std::string("Z:") + xdg + "/Trash/files/gone.tmp");
    EXPECT_NE(GetFileAttributesW(trash.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileOpCommandsTest, OwnDeleteStopsAtALockedFileAndLeavesLinkTargetsAlone) {
    // Deletion goes through the program's own walk, not the shell.
    settings_.general.useSystemDiskOperations = false;
    Write("outside\\keep.txt", "what a link points to");
    Write("src1\\a.txt", "a");
    Write("src1\\readonly.txt", "r");
    Write("src1\\sub\\locked.txt", "l");
    Write("src1\\sub\\deeper\\after.txt", "z");
    Write("src2\\b.txt", "b");
    // A read-only file must still be deleted, as checked below.
    SetFileAttributesW(Path("src1\\readonly.txt").wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    // Making the link can fail without the right to make links, so the link checks run only when
    // it exists.
    const bool linked =
        CreateSymbolicLinkW(Path("src1\\link").wstring().c_str(), Path("outside").wstring().c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivilegedLink) &&
        Exists("src1\\link");
    if (!linked)
        std::printf("note: this system made no folder link; the link case is not shown\n");
    // Sharing mode 0 keeps any other open of this file from succeeding while the handle is held.
    HANDLE locked = CreateFileW(Path("src1\\sub\\locked.txt").wstring().c_str(), GENERIC_READ, 0,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // Two folders are checked, and the count in the question must name both.
    AddRow("src1", true);
    AddRow("src2", true);

    Run(Tab::kMask, ID_ROW_DELETE, {IDYES});
    // The handle is closed only after the operation has finished, so the file stays locked
    // throughout the deletion.
    CloseHandle(locked);

    // The question names how many objects go.
    EXPECT_NE(boxTexts_.find(L"Выбранные объекты (2) будут безвозвратно удалены!"),
              std::wstring::npos)
        << Narrow(boxTexts_);
    // The progress text is collected with the boxes.
    EXPECT_NE(boxTexts_.find(L"Удаление..."), std::wstring::npos);
    EXPECT_FALSE(Exists("src1\\a.txt"));
    EXPECT_FALSE(Exists("src1\\readonly.txt"));
    EXPECT_TRUE(Exists("src1\\sub\\locked.txt"));
    // A file in a folder below the locked file's folder also stays, so the deletion goes no
    // further after the failure.
    EXPECT_TRUE(Exists("src1\\sub\\deeper\\after.txt"));
    EXPECT_FALSE(Exists("src2"));
    // Deleting the link must not reach into the folder it points to.
    EXPECT_TRUE(Exists("outside\\keep.txt"));
    if (linked) {
        // The link itself is removed.
        EXPECT_FALSE(Exists("src1\\link"));
    }
    // The refresh keeps the folder that stayed and drops the one that went.
    EXPECT_EQ(Rows(Tab::kMask), std::vector<std::string>{Utf8("src1")});
    // The program's window is usable again.
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
}

TEST_F(FileOpCommandsTest, NoToTheDeleteQuestionDeletesNothing) {
    settings_.general.useSystemDiskOperations = false;
    Write("a.tmp", "a");
    Write("dir\\b.tmp", "b");
    AddRow("a.tmp", true);
    AddRow("dir", true);
    // Answering No to the only question must leave both the disk and the list untouched.
    Run(Tab::kMask, ID_ROW_DELETE, {IDNO});
    EXPECT_TRUE(Exists("a.tmp"));
    EXPECT_TRUE(Exists("dir\\b.tmp"));
    EXPECT_EQ(List(Tab::kMask).Count(), 2u);
}

TEST_F(FileOpCommandsTest, ACheckedSystemFolderTurnsRedAndStays) {
    settings_.general.useSystemDiskOperations = false;
    Write("system\\inside.txt", "s");
    Write("plain.tmp", "p");
    AddRow("system", true);
    AddRow("plain.tmp", true);
    // The system attribute is set after the row was added. The test skips where the file system
    // drops it.
    if (!SetFileAttributesW(Path("system").wstring().c_str(),
                            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM) ||
        !(GetFileAttributesW(Path("system").wstring().c_str()) & FILE_ATTRIBUTE_SYSTEM))
        GTEST_SKIP() << "this file system keeps no system attribute";
    Run(Tab::kMask, ID_ROW_DELETE, {IDYES});
    // The count names only the plain file, so the checked system folder is left out before the
    // question.
    EXPECT_NE(boxTexts_.find(L"(1)"), std::wstring::npos);
    EXPECT_TRUE(Exists("system\\inside.txt"));
    EXPECT_FALSE(Exists("plain.tmp"));
    ASSERT_EQ(Rows(Tab::kMask), std::vector<std::string>{Utf8("system")});
    // The row that stays is marked with the colour for refused rows.
    EXPECT_EQ(List(Tab::kMask).Rows().Row(0).textColour, kRowRefusedColour);
}

TEST_F(FileOpCommandsTest, MoveTakesTheRowsAlongAndCancelledCopyChangesNothing) {
    Write("one.tmp", "1");
    Write("two.tmp", "2");
    Write("three.tmp", "3");
    fs::create_directories(Path("target"));
    AddRow("one.tmp", true);
    AddRow("two.tmp", false);
    AddRow("three.tmp", true);

    window_->SelectTab(Tab::kMask);
    bool cancelled = false;
    // The folder dialog is answered with Cancel, so nothing is copied and no row changes.
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            cancelled = true;
            uitest::ClickButton(dialog, IDCANCEL);
        },
        Own());
    // Without Run, the test does not wait for an operation after the cancel.
    List(Tab::kMask).OnCommand(ID_ROW_COPY);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(fs::is_empty(Path("target")));
    EXPECT_EQ(List(Tab::kMask).Count(), 3u);

    bool chosen = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            chosen = true;
            // The target is typed into the dialog's folder field before OK is pressed.
            SetDlgItemTextW(dialog, IDC_FOLDER_COMBO, Path("target").wstring().c_str());
            uitest::ClickButton(dialog, IDOK);
        },
        Own());
    List(Tab::kMask).OnCommand(ID_ROW_MOVE);
    uitest::Pump(100);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(Exists("target\\one.tmp"));
    EXPECT_TRUE(Exists("target\\three.tmp"));
    EXPECT_FALSE(Exists("one.tmp"));
    // Moved rows leave the list, and only the unchecked row stays.
    EXPECT_EQ(Rows(Tab::kMask), std::vector<std::string>{Utf8("two.tmp")});
}

// Set 1 keeps a1 unchecked, but every copy of set 2 is checked, so a question about deleting the
// last copy comes up first. One answer of No gets only that box, and no file goes, not even a2
// from set 1.
TEST_F(FileOpCommandsTest, CheckingEveryCopyOfASetAsksFirstAndNoKeepsThem) {
    settings_.general.useSystemDiskOperations = false;
    Write("a1.dat", "set a");
    Write("a2.dat", "set a");
    Write("b1.dat", "set b!");
    Write("b2.dat", "set b!");
    AddCopy("a1.dat", 1, false);
    AddCopy("a2.dat", 1, true);
    AddCopy("b1.dat", 2, true);
    AddCopy("b2.dat", 2, true);

    Run(Tab::kIdentical, ID_ROW_DELETE, {IDNO});
    EXPECT_NE(boxTexts_.find(LoadText(IDS_CONFIRM_LAST_COPY)), std::wstring::npos);
    for (const char* name : {"a1.dat", "a2.dat", "b1.dat", "b2.dat"})
        EXPECT_TRUE(Exists(name)) << name;

    // With one copy of each set left unchecked, nothing is asked beyond the delete question.
    Identical().SetChecked(2, false);
    Run(Tab::kIdentical, ID_ROW_DELETE, {IDYES});
    EXPECT_EQ(boxTexts_.find(LoadText(IDS_CONFIRM_LAST_COPY)), std::wstring::npos);
    EXPECT_TRUE(Exists("a1.dat"));
    EXPECT_FALSE(Exists("a2.dat"));
    EXPECT_TRUE(Exists("b1.dat"));
    EXPECT_FALSE(Exists("b2.dat"));
}

TEST_F(FileOpCommandsTest, ACopyThatChangedSinceItWasListedIsKeptAndTurnsRed) {
    settings_.general.useSystemDiskOperations = false;
    Write("keep.dat", "identical content");
    Write("same.dat", "identical content");
    Write("edited.dat", "identical content");
    AddCopy("keep.dat", 5, false);
    AddCopy("same.dat", 5, true);
    AddCopy("edited.dat", 5, true);
    // The file is rewritten after it was listed, keeping its size while its bytes differ.
    Write("edited.dat", "IDENTICAL CONTENT");  // same size, other bytes

    Run(Tab::kIdentical, ID_ROW_DELETE, {IDYES});
    // The question counts one object, so the changed copy was not counted.
    EXPECT_NE(boxTexts_.find(L"(1)"), std::wstring::npos);
    EXPECT_FALSE(Exists("same.dat"));
    EXPECT_TRUE(Exists("edited.dat"));
    const std::vector<std::string> rows = Rows(Tab::kIdentical);
    ASSERT_EQ(rows.size(), 2u);
    // The unchanged copy left the list, keep.dat is row 0, and the changed copy stays as row 1 in
    // the refused colour.
    EXPECT_EQ(rows[1], Utf8("edited.dat"));
    EXPECT_EQ(Identical().Rows().Row(1).textColour, kRowRefusedColour);
}

// Wine has no compressing file system: the window works on a scripted one, 4096-byte clusters,
// whose files are also written to the disk so that rows can be added as usual.
class CompressionTest : public FileOpCommandsTest {
  protected:
    // Operations that cannot write a file's status back to the files in `locked`.
    class CLockingOperations : public test::CScriptedOperations {
      public:
        using CScriptedOperations::CScriptedOperations;
        // Paths in `locked` get a nonzero result, which the compression treats as a refusal; every
        // other path gets 0.
        int RewriteStatus(const std::string& path) override { return locked.count(path) ? 32 : 0; }
        std::set<std::string> locked;
    };

    // The window that the base fixture opened is closed and opened again on the scripted file
    // system and operations, with 4096-byte clusters set first.
    void SetUp() override {
        FileOpCommandsTest::SetUp();
        files_.SetVolume({true, 4096});
        Close();
        Open("Tidewrack.exe", &files_, &operations_);
    }

    // A checked row of the mask tab for a file on both file systems.
    void AddFile(const std::string& name, const std::string& content) {
        // The disk copy lets AddRow read attributes and size, and the scripted copy is what the
        // compression works on.
        Write(name, content);
        files_.AddFile(Utf8(name), content);
        AddRow(name, true);
    }
    void Compress() {
        window_->SelectTab(Tab::kMask);
        List(Tab::kMask).OnCommand(ID_ROW_COMPRESS);
        // ASSERT inside a helper ends only this helper on failure; the calling test goes on.
        ASSERT_TRUE(WaitForOperation());
        uitest::Pump(200);
    }

    test::CScriptedFileSystem files_;
    // Declared after `files_`, so the file system exists before the operations are built on it.
    CLockingOperations operations_{files_};
};

TEST_F(CompressionTest, CompressionTurnsTheRowBlueAndMovesTheTotals) {
    AddFile("big.bin", std::string(5000, 'x'));
    AddFile("packed.bin", std::string(5000, 'y'));
    // "packed.bin" is already compressed to 700 bytes before the command runs.
    files_.SetCompressed(Utf8("packed.bin"), 700);
    operations_.compressTo = {{Utf8("big.bin"), 1200}};
    CResultList& list = List(Tab::kMask);
    // Taken before compression: 5000 bytes fill two clusters. Compressing to 1200 leaves one
    // cluster, 4096.
    const std::uint64_t oldOnDisk = list.ItemSizeOnDisk(0);
    const RowCounters before = list.Rows().Counters();

    Compress();

    EXPECT_EQ(list.Rows().Row(0).textColour, kRowCompressedColour);
    EXPECT_EQ(list.ItemSizeOnDisk(0), 4096u);
    // The file that was compressed already keeps its row.
    EXPECT_NE(list.Rows().Row(1).textColour, kRowCompressedColour);
    const RowCounters after = list.Rows().Counters();
    // Both totals move by the change in the row's size on disk, since the row is checked.
    EXPECT_EQ(after.totalSizeOnDisk, before.totalSizeOnDisk - oldOnDisk + 4096);
    EXPECT_EQ(after.checkedSizeOnDisk, before.checkedSizeOnDisk - oldOnDisk + 4096);
    // Column 3 shows the row's new size on disk, written with the same formatting as the program
    // uses.
    EXPECT_EQ(uitest::CellText(list.Handle(), 0, 3), Widen(FormatSize(4096, 3)));
    // The total shown on the page must follow the new counters.
    EXPECT_EQ(uitest::ItemText(window_->ResultPage(Tab::kMask)->Handle(), IDC_RESULTS_TOTAL_SIZE),
              Widen(FormatSize(static_cast<int64_t>(after.totalSizeOnDisk), 3)));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
}

TEST_F(CompressionTest, ARowThePreparationRefusesTurnsRedAndIsNotCompressed) {
    AddFile("first.bin", std::string(5000, 'f'));
    AddFile("held.bin", std::string(5000, 'h'));
    AddFile("last.bin", std::string(5000, 'l'));
    // Only "held.bin" cannot have its status written back, so only it is refused.
    operations_.locked = {Utf8("held.bin")};

    Compress();

    const CResultRows& rows = List(Tab::kMask).Rows();
    EXPECT_EQ(rows.Row(1).textColour, kRowRefusedColour);
    EXPECT_FALSE(files_.IsCompressed(Utf8("held.bin")));
    // The rows around it were taken.
    EXPECT_TRUE(files_.IsCompressed(Utf8("first.bin")));
    EXPECT_TRUE(files_.IsCompressed(Utf8("last.bin")));
    EXPECT_EQ(rows.Row(0).textColour, kRowCompressedColour);
    EXPECT_EQ(rows.Row(2).textColour, kRowCompressedColour);
}

// The checked folder is empty, so the command works on the selected, unchecked folder instead.
TEST_F(FileOpCommandsTest, FolderContentsGoFromTheSelectedFolderWhenTheCheckedOnesAreEmpty) {
    settings_.general.useSystemDiskOperations = false;
    fs::create_directories(Path("empty"));
    Write("full\\a.txt", "a");
    Write("full\\system.txt", "kept");
    Write("full\\sub\\b.txt", "b");
    SetFileAttributesW(Path("full\\system.txt").wstring().c_str(), FILE_ATTRIBUTE_SYSTEM);
    // The system attribute may not be kept, so the check on the system file depends on whether it
    // was.
    const bool systemKept = (GetFileAttributesW(Path("full\\system.txt").wstring().c_str()) &
                             FILE_ATTRIBUTE_SYSTEM) != 0;
    AddRow("empty", true);
    AddRow("full", false);
    // Row 1, "full", is made selected and focused without being checked.
    ListView_SetItemState(List(Tab::kMask).Handle(), 1, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);

    Run(Tab::kMask, ID_ROW_EMPTY_FOLDER, {IDYES});
    // The folder stays, its contents go; a subfolder takes what it holds along.
    EXPECT_TRUE(Exists("full"));
    EXPECT_TRUE(Exists("empty"));
    EXPECT_FALSE(Exists("full\\a.txt"));
    EXPECT_FALSE(Exists("full\\sub"));
    // The system file survives exactly when its attribute was kept.
    EXPECT_EQ(Exists("full\\system.txt"), systemKept);
    // The list is not refreshed.
    EXPECT_EQ(List(Tab::kMask).Count(), 2u);
}

TEST_F(FileOpCommandsTest, RemoveFromListLeavesTheDiskAlone) {
    Write("a.tmp", "a");
    Write("b.tmp", "b");
    AddRow("a.tmp", true);
    AddRow("b.tmp", false);
    // No answers are given, so the command must raise no box.
    Run(Tab::kMask, ID_ROW_REMOVE_FROM_LIST);
    EXPECT_TRUE(Exists("a.tmp"));
    EXPECT_EQ(Rows(Tab::kMask), std::vector<std::string>{Utf8("b.tmp")});
    // The count shown on the page follows the removal.
    EXPECT_EQ(uitest::ItemText(window_->ResultPage(Tab::kMask)->Handle(), IDC_RESULTS_TOTAL_COUNT),
              L"1");
}

}  // namespace
}  // namespace tw
