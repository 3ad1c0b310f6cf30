// Saving the result pages of the main window to a results file and loading it back, through the
// worker threads of the two commands, over real files in a temporary folder.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/results_file_commands.h"
#include "support/forwarding_file_system.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kArchive = FILE_ATTRIBUTE_ARCHIVE;

// The visible top-level dialog or message box owned by `owner`, from any thread of the process.
HWND FindOwnedDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    // EnumWindows visits the top-level windows of every thread, which lets this find a box shown
    // by a worker thread. "#32770" is the system class of dialogs and message boxes, and returning
    // FALSE stops at the first match. With a null owner it finds a visible dialog that has no
    // owner.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            // Sixteen characters are enough for the dialog class name; a longer name comes back
            // cut short and so never matches.
            wchar_t className[16] = L"";
            GetClassNameW(window, className, ARRAYSIZE(className));
            if (std::wstring(className) == L"#32770" && IsWindowVisible(window) &&
                GetWindow(window, GW_OWNER) == s.owner) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// All the static texts of a message box joined together.
std::wstring StaticTexts(HWND box) {
    std::wstring texts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t className[16] = L"";
            GetClassNameW(child, className, ARRAYSIZE(className));
            // Class names are compared without regard to case. The texts are joined with no
            // separator, which is enough for the substring searches made on them.
            if (_wcsicmp(className, L"Static") == 0)
                *reinterpret_cast<std::wstring*>(data) += uitest::WindowText(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Records the tabs the main window brings to the front.
LRESULT CALLBACK RecordTabSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR data) {
    // wParam of TCM_SETCURSEL is the index being selected; it is appended to the vector passed as
    // the subclass data. The message is then passed on so the tab control still changes its
    // selection.
    if (message == TCM_SETCURSEL)
        reinterpret_cast<std::vector<int>*>(data)->push_back(static_cast<int>(wParam));
    return DefSubclassProc(window, message, wParam, lParam);
}

std::string Utf8(const fs::path& path) {
    std::string text;
    // The path is copied byte by byte from its UTF-8 form, with each '/' turned into '\\', so the
    // result uses Windows separators throughout.
    for (char8_t c : path.u8string())
        text += static_cast<char>(c == u8'/' ? u8'\\' : c);
    return text;
}

std::vector<std::string> PathsOf(const CResultList& list) {
    std::vector<std::string> paths;
    for (size_t row = 0; row < list.Count(); ++row)
        paths.push_back(list.FullPath(row));
    return paths;
}

std::string Int32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Every cell of every row of a list, as the list shows them.
std::vector<std::vector<std::string>> CellsOf(const CResultList& list) {
    std::vector<std::vector<std::string>> cells;
    for (size_t row = 0; row < list.Count(); ++row) {
        cells.emplace_back();
        // One inner vector per row, with kColumnCount cells each, taken from the text the rows
        // give for display.
        for (int column = 0; column < kColumnCount; ++column)
            cells.back().push_back(list.Rows().CellText(row, column));
    }
    return cells;
}

// The system's files, read slowly enough that a test sees the progress of each read.
class CSlowReads final : public test::CForwardingFileSystem {
  public:
    // Every call goes to the system's file system; only reading is made slower.
    CSlowReads() : CForwardingFileSystem(SystemFileSystem()) {}
    bool ResolveFolder(const std::string& folder, FolderKey& key) override {
        return inner_.ResolveFolder(folder, key);
    }
    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        auto reader = inner_.OpenForRead(path, error);
        // A failed open is passed on as null, with `error` left as the inner call set it, so
        // errors are not wrapped.
        return reader ? std::make_unique<CSlowReader>(std::move(reader)) : nullptr;
    }

  private:
    class CSlowReader final : public IFileReader {
      public:
        explicit CSlowReader(std::unique_ptr<IFileReader> inner) : inner_(std::move(inner)) {}
        std::int64_t Read(char* buffer, std::size_t size) override {
            // Each Read call waits 3 ms, so a file read in many chunks keeps the worker busy long
            // enough for a polling test to see the progress position change.
            Sleep(3);
            return inner_->Read(buffer, size);
        }
        bool Seek(std::uint64_t offset) override { return inner_->Seek(offset); }
        FileIdentity Identity() const override { return inner_->Identity(); }

      private:
        std::unique_ptr<IFileReader> inner_;
    };
};

class ResultsFileCommandsTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Every test in this fixture starts with the main window already open.
        Open();
    }

    std::string File(const std::string& name, const std::string& content = "x") {
        // The file is written under the temporary tree, and the path is returned in the backslash
        // form the lists are given.
        uitest::WriteBytes(tree_.Path() / name, content);
        return Utf8(tree_.Path() / name);
    }
    CResultsFileCommands& Commands() { return window_->ResultsFile(); }
    bool WaitForWorker() { return WaitForOperation(); }
    // The next message box is answered with OK once it shows; its text goes to `text`.
    void AnswerMessageBox(std::wstring& text) {
        // The box is closed by posting IDOK rather than sending it, so the box's own message loop
        // handles the close. `text` is captured by reference and must outlive the box.
        uitest::AnswerNextDialog(
            [&text](HWND box) {
                text = StaticTexts(box);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            },
            Own());
    }
};

TEST_F(ResultsFileCommandsTest, LoadRefillsEveryPageFromTheSavedFilesThatStillExist) {
    const std::string masked = File("a.tmp"), gone = File("b.bak");
    const std::string first = File("one.dat", "same"), deleted = File("sub\\two.dat", "same");
    const std::string third = File("three.dat", "pair"), fourth = File("sub\\four.dat", "pair");
    const std::string old = File("old.txt");
    // A sparse file past 4 GiB: its size must come back whole.
    const std::string huge = File("huge.bin", "");
    // 5 << 30 is 5368709120 bytes, above 4294967296, so a size cut to 32 bits would come back
    // wrong.
    const std::uint64_t hugeSize = 5ull << 30;
    fs::resize_file(tree_.Path() / "huge.bin", hugeSize);

    List(Tab::kMask).AddPath(masked, kArchive, 1, 0, 0);
    List(Tab::kMask).AddPath(gone, kArchive, 1, 0, 0);
    List(Tab::kSize).AddPath(huge, kArchive, hugeSize, 0, 0);
    // Two groups of two identical files each, with the keys 7 and 9; after one file of group 7 is
    // deleted, that group keeps only `first`.
    Identical().AddPathInGroup(first, kArchive, 4, 7, 0, 0);
    Identical().AddPathInGroup(deleted, kArchive, 4, 7, 0, 0);
    Identical().AddPathInGroup(third, kArchive, 4, 9, 0, 0);
    Identical().AddPathInGroup(fourth, kArchive, 4, 9, 0, 0);
    List(Tab::kDate).AddPath(old, kArchive, 1, 0, 0);
    // The Find tab is selected before saving so that any tab change made by the save would show.
    window_->SelectTab(Tab::kFind);

    const std::string saved = Utf8(tree_.Path() / "results.tws");
    ASSERT_TRUE(Commands().StartSaveTo(saved));
    ASSERT_TRUE(WaitForWorker());
    EXPECT_EQ(Commands().LastMessageId(), 0);
    EXPECT_TRUE(fs::exists(tree_.Path() / "results.tws"));
    EXPECT_EQ(window_->SelectedTab(), Tab::kFind) << "saving leaves the selected tab alone";

    // After the save, one masked file and one file of group 7 are deleted, and a row is added to
    // the date page: loading must drop the missing files and replace the added row rather than add
    // to it.
    fs::remove(tree_.Path() / "b.bak");
    fs::remove(tree_.Path() / "sub" / "two.dat");
    List(Tab::kDate).AddPath(File("extra.txt"), kArchive, 1, 0, 0);  // replaced by the load

    std::vector<int> selected;
    HWND tabs = window_->Item(IDC_MAIN_TABS);
    // The subclass, with id 1, records every tab selection made while the load runs and is removed
    // before the pump, so later selections are not recorded.
    SetWindowSubclass(tabs, RecordTabSelection, 1, reinterpret_cast<DWORD_PTR>(&selected));
    ASSERT_TRUE(Commands().StartLoadFrom(saved));
    ASSERT_TRUE(WaitForWorker());
    RemoveWindowSubclass(tabs, RecordTabSelection, 1);
    uitest::Pump(100);

    EXPECT_EQ(Commands().LastMessageId(), 0);
    EXPECT_EQ(PathsOf(List(Tab::kMask)), std::vector<std::string>{masked});
    EXPECT_EQ(PathsOf(List(Tab::kDate)), std::vector<std::string>{old});
    ASSERT_EQ(PathsOf(List(Tab::kSize)), std::vector<std::string>{huge});
    EXPECT_EQ(List(Tab::kSize).ItemSize(0), hugeSize);
    EXPECT_EQ(PathsOf(Identical()), (std::vector<std::string>{first, third, fourth}));

    // The saved group keys are kept and the sets are shaded alternately again.
    const CResultRows& rows = Identical().Rows();
    ASSERT_EQ(rows.Count(), 3u);
    EXPECT_EQ(rows.Row(0).groupKey, 7u);
    EXPECT_EQ(rows.Row(1).groupKey, 9u);
    EXPECT_EQ(rows.Row(2).groupKey, 9u);
    // Shading goes by group: the lone row of group 7 takes the duplicate colour and both rows of
    // group 9 take the background colour, even though group 7 now has a single row.
    EXPECT_EQ(rows.Row(0).background, Identical().Colours().duplicate);
    EXPECT_EQ(rows.Row(1).background, Identical().Colours().background);
    EXPECT_EQ(rows.Row(2).background, Identical().Colours().background);

    // Each page came to the front in file order while it was filled.
    const std::vector<int> fileOrder = {static_cast<int>(Tab::kIdentical),
                                        static_cast<int>(Tab::kSize), static_cast<int>(Tab::kMask),
                                        static_cast<int>(Tab::kDate)};
    // The pages come to the front in the order of the file's blocks (identical, size, mask, date),
    // not in tab order.
    EXPECT_EQ(selected, fileOrder);
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    window_->SelectTab(Tab::kIdentical);
    uitest::Pump(200);
    uitest::SaveScreenshot(window_->Handle(), "results_file_loaded");
}

TEST_F(ResultsFileCommandsTest, LoadedRowsShowTheCellsOfTheSearchThatSavedThem) {
    // Masked files, an empty file and folder, identical files last used in 2015, and the rest,
    // which the date window of a first start (created in the last month) takes, folders too.
    File("a.tmp", "scratch");
    File("sub\\b.bak", "old copy");
    File("empty.txt", "");
    fs::create_directories(tree_.Path() / "hollow");
    File("one.dat1", std::string(3000, 'x'));
    File("sub\\two.dat1", std::string(3000, 'x'));
    File("unique.txt", "nothing like it");
    FILETIME june2015{};
    // 1 June 2015 at 12:00. SetFileTime below sets the last-access and last-write times and leaves
    // the creation time alone.
    const SYSTEMTIME date{2015, 6, 1, 1, 12, 0, 0, 0};
    SystemTimeToFileTime(&date, &june2015);
    for (const fs::path& identical :
         {tree_.Path() / "one.dat1", tree_.Path() / "sub" / "two.dat1"}) {
        HANDLE file = CreateFileW(identical.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SetFileTime(file, nullptr, &june2015, &june2015);
        CloseHandle(file);
    }

    // Sound is turned off so finishing the search plays nothing.
    settings_.general.soundAfterFinish = false;
    SearchRequest& request = window_->Request();
    request.folders = {Utf8(tree_.Path()) + "\\"};
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    bool statistics = false;
    // The dialog shown at the end of the search is answered with OK; its appearance is the sign
    // that the search has finished.
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            statistics = true;
            uitest::ClickButton(dialog, IDOK);
        },
        Own());
    window_->StartSearch();
    ASSERT_TRUE(uitest::PumpUntil([&] { return statistics; }, 20000));
    uitest::Pump(100);

    std::map<Tab, std::vector<std::vector<std::string>>> searched;
    for (Tab tab : {Tab::kMask, Tab::kSize, Tab::kIdentical, Tab::kDate}) {
        searched[tab] = CellsOf(List(tab));
        ASSERT_FALSE(searched[tab].empty()) << static_cast<int>(tab);
    }
    // The Opened column of the identical page shows the last-access date set above, as day, month
    // and year.
    EXPECT_EQ(searched[Tab::kIdentical][0][kColumnOpened], "01.06.2015");

    const std::string saved = Utf8(tree_.Path() / "results.tws");
    ASSERT_TRUE(Commands().StartSaveTo(saved));
    ASSERT_TRUE(WaitForWorker());
    for (Tab tab : {Tab::kMask, Tab::kSize, Tab::kIdentical, Tab::kDate})
        List(tab).Clear();
    ASSERT_TRUE(Commands().StartLoadFrom(saved));
    ASSERT_TRUE(WaitForWorker());
    uitest::Pump(100);

    // A list shows a path it is given the way it always shows paths: a folder without sizes
    // (it knows only the folder's own entry, not what lies below), and on the identical page
    // only the last-access date. Every other cell is the searched one.
    int folders = 0;
    for (auto& [tab, rows] : searched) {
        SCOPED_TRACE(static_cast<int>(tab));
        for (size_t row = 0; row < rows.size(); ++row) {
            // The expected cells are changed to what a loaded row can show: folders lose both size
            // cells, and the identical page loses its created and changed dates.
            if (List(tab).Rows().Row(row).IsFolder()) {
                rows[row][kColumnSize].clear();
                rows[row][kColumnSizeOnDisk].clear();
                ++folders;
            }
            if (tab == Tab::kIdentical) {
                rows[row][kColumnCreated].clear();
                rows[row][kColumnChanged].clear();
            }
        }
        EXPECT_EQ(CellsOf(List(tab)), rows);
    }
    EXPECT_GE(folders, 2) << "the empty folder and the folder of the date page";
}

TEST_F(ResultsFileCommandsTest, RefusedFilesLeaveThePagesAsTheyWereAndSayWhy) {
    const std::string kept = File("kept.tmp");
    // Every case but the missing file starts with the same four-byte signature the other files
    // use; the valid header has 154 after it.
    const std::string header = std::string("\x03TWR", 4) + Int32(154);
    struct Case {
        const char* name;
        std::string bytes;  // no file at all when empty
        int message;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"cut short in a block",
         header + Int32(3) +
             std::string("\x05"
                         "C:\\ab",
                         6),
         IDS_RESULTS_FILE_DAMAGED, L"поврежден"},
        {"signature in lower case",
         std::string("\x03twr", 4) + Int32(154) + Int32(0) + Int32(0) + Int32(0) + Int32(0),
         IDS_FILE_TOO_OLD, L"более ранней"},
        {"later format", std::string("\x03TWR", 4) + Int32(155), IDS_FILE_TOO_NEW,
         L"более поздней"},
        {"missing file", "", IDS_FILE_OPEN_ERROR, L"открытия файла"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with one known row on the mask page, shown in front, and checks
        // afterwards that the refused load left both as they were.
        List(Tab::kMask).Clear();
        List(Tab::kMask).AddPath(kept, kArchive, 1, 0, 0);
        window_->SelectTab(Tab::kMask);
        const fs::path file = tree_.Path() / (std::string(c.name) + ".tws");
        // An empty `bytes` means no file is written, which gives the missing-file case.
        if (!c.bytes.empty())
            uitest::WriteBytes(file, c.bytes);

        std::wstring shown;
        AnswerMessageBox(shown);
        ASSERT_TRUE(Commands().StartLoadFrom(Utf8(file)));
        ASSERT_TRUE(WaitForWorker());

        EXPECT_EQ(Commands().LastMessageId(), c.message);
        EXPECT_NE(shown.find(c.says), std::wstring::npos);
        EXPECT_EQ(PathsOf(List(Tab::kMask)), std::vector<std::string>{kept});
        EXPECT_EQ(window_->SelectedTab(), Tab::kMask);
        EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    }
}

TEST_F(ResultsFileCommandsTest, CancelStopsTheLoadAfterTheCurrentRowAndReadsNoLaterPage) {
    const std::string kept = File("kept.tmp");
    List(Tab::kMask).AddPath(kept, kArchive, 1, 0, 0);
    // The identical block names one existing file many times over: long enough to be cancelled.
    const std::string listed = File("listed.dat");
    // The path length is written in one byte, so it must stay below 255.
    ASSERT_LT(listed.size(), 255u);
    constexpr std::uint32_t kRows = 200000;
    std::string bytes = std::string("\x03TWR", 4) + Int32(154) + Int32(kRows);
    for (std::uint32_t i = 0; i < kRows; ++i)
        bytes += static_cast<char>(listed.size()) + listed + Int32(i / 2);
    // Three zero counts follow: the blocks after the identical one are present but empty.
    bytes += Int32(0) + Int32(0) + Int32(0);
    const fs::path file = tree_.Path() / "many.tws";
    uitest::WriteBytes(file, bytes);

    ASSERT_TRUE(Commands().StartLoadFrom(Utf8(file)));
    CProgressWindow& progress = window_->Progress();
    // Cancelled once the file was checked and the identical page is being filled.
    const std::string filling = Narrow(LoadText(IDS_SEARCH_IDENTICAL));
    ASSERT_TRUE(uitest::PumpUntil(
        [&] {
            return IsWindowVisible(progress.Handle()) && *progress.Model().Line1() == filling &&
                   progress.Model().Position() > 0;
        },
        10000));
    // The progress window's Cancel is clicked while the load is filling the identical page.
    uitest::ClickButton(progress.Handle(), IDCANCEL);
    ASSERT_TRUE(WaitForWorker());
    uitest::Pump(100);

    // A cancel shows no message. Part of the identical page is filled, the mask block after it is
    // never read so the kept row stays, and the identical page stays in front.
    EXPECT_EQ(Commands().LastMessageId(), 0);
    EXPECT_GT(Identical().Count(), 0u);
    EXPECT_LT(Identical().Count(), kRows);
    EXPECT_EQ(PathsOf(List(Tab::kMask)), std::vector<std::string>{kept});
    EXPECT_EQ(window_->SelectedTab(), Tab::kIdentical);
    EXPECT_FALSE(IsWindowVisible(progress.Handle()));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
}

TEST_F(ResultsFileCommandsTest, AHugeFileDamagedAtItsEndShowsItsCheckAndChangesNoPage) {
    // The slow file system is set up before the main window is reopened with it, so every read in
    // this test takes at least 3 ms.
    CSlowReads slow;
    Close();
    Open("Tidewrack.exe", &slow);
    const std::string kept = File("kept.tmp");
    List(Tab::kMask).AddPath(kept, kArchive, 1, 0, 0);
    window_->SelectTab(Tab::kMask);
    // A valid start and many rows; the blocks after the first are missing.
    const std::string listed = File("listed.dat");
    constexpr std::uint32_t kRows = 300000;
    std::string bytes = std::string("\x03TWR", 4) + Int32(154) + Int32(kRows);
    // No counts follow the rows, so the file ends right after the identical block.
    for (std::uint32_t i = 0; i < kRows; ++i)
        bytes += static_cast<char>(listed.size()) + listed + Int32(i / 2);
    const fs::path file = tree_.Path() / "cut.tws";
    uitest::WriteBytes(file, bytes);

    std::wstring shown;
    AnswerMessageBox(shown);
    ASSERT_TRUE(Commands().StartLoadFrom(Utf8(file)));
    // The progress window names the file and its bar moves while the file is checked.
    CProgressWindow& progress = window_->Progress();
    std::uint32_t seen = 0;
    bool named = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (IsWindowVisible(progress.Handle())) {
                named = named || *progress.Model().Line2() == Utf8(file);
                seen = std::max(seen, progress.Model().Position());
            }
            return !window_->Operation().Running();
        },
        20000));
    EXPECT_TRUE(named);
    EXPECT_GT(seen, 0u);
    EXPECT_EQ(Commands().LastMessageId(), IDS_RESULTS_FILE_DAMAGED);
    EXPECT_NE(shown.find(L"поврежден"), std::wstring::npos);
    EXPECT_EQ(PathsOf(List(Tab::kMask)), std::vector<std::string>{kept});
    // The whole file is checked before any page is touched, so even the identical block that was
    // read whole adds nothing, and the mask page and its tab stay as they were.
    EXPECT_EQ(Identical().Count(), 0u);
    EXPECT_EQ(window_->SelectedTab(), Tab::kMask);
}

TEST_F(ResultsFileCommandsTest, SaveIntoAFolderThatDoesNotExistReportsTheCreateError) {
    List(Tab::kMask).AddPath(File("a.tmp"), kArchive, 1, 0, 0);
    std::wstring shown;
    AnswerMessageBox(shown);
    // The folder "missing" is never created, so the file cannot be created, which is reported as
    // IDS_FILE_CREATE_ERROR.
    ASSERT_TRUE(Commands().StartSaveTo(Utf8(tree_.Path() / "missing" / "results.tws")));
    ASSERT_TRUE(WaitForWorker());
    EXPECT_EQ(Commands().LastMessageId(), IDS_FILE_CREATE_ERROR);
    EXPECT_NE(shown.find(L"создания файла"), std::wstring::npos);
}

TEST_F(ResultsFileCommandsTest, SaveCommandWithEveryPageEmptyDoesNothing) {
    // With every page empty the command starts no worker and opens no dialog; 300 ms of pumping
    // gives either one time to appear.
    SendMessageW(window_->Handle(), WM_COMMAND, ID_SAVE_RESULTS, 0);
    uitest::Pump(300);
    EXPECT_FALSE(Commands().Running());
    EXPECT_EQ(FindOwnedDialog(window_->Handle()), nullptr);
}

TEST_F(ResultsFileCommandsTest, SaveAndOpenDialogsTakeATypedFileName) {
    const std::string listed = File("a.tmp");
    List(Tab::kMask).AddPath(listed, kArchive, 1, 0, 0);
    // The name box of the file dialogs (a combo box in the explorer style, an edit otherwise).
    const auto nameBox = [](HWND dialog) {
        // cmb13 and edt1 are the name-box ids of the system file dialogs.
        return GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    };
    // Ctrl+S, then the name typed on the keyboard: the extension is added.
    bool typed = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            typed = nameBox(dialog) != nullptr;
            // "chosen" is typed without an extension; the file is expected on disk as chosen.tws.
            uitest::TypeLine(dialog, nameBox(dialog), (tree_.Path() / "chosen").wstring());
        },
        Own());
    uitest::PressCtrlKey(window_->Item(IDC_BTN_SEARCH), 'S');
    ASSERT_TRUE(PumpUntil([&] { return typed && !Commands().Running(); }, 20000));
    // The file is awaited separately, because the worker may still be writing after the command
    // has started.
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(tree_.Path() / "chosen.tws"); }, 10000));

    // Ctrl+O, the same file typed: the page comes back.
    List(Tab::kMask).Clear();
    typed = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            typed = nameBox(dialog) != nullptr;
            uitest::TypeLine(dialog, nameBox(dialog), (tree_.Path() / "chosen.tws").wstring());
        },
        Own());
    uitest::PressCtrlKey(window_->Item(IDC_BTN_SEARCH), 'O');
    ASSERT_TRUE(PumpUntil([&] { return typed && List(Tab::kMask).Count() > 0; }, 20000));
    EXPECT_TRUE(WaitForWorker());
    EXPECT_EQ(PathsOf(List(Tab::kMask)), std::vector<std::string>{listed});
    EXPECT_EQ(Commands().LastMessageId(), 0);
}

TEST_F(ResultsFileCommandsTest, ClosingTheProgramWhileTheSaveDialogIsOpenWritesNothing) {
    List(Tab::kMask).AddPath(File("a.tmp"), kArchive, 1, 0, 0);
    bool closed = false;
    uitest::AnswerNextDialog(
        [&](HWND) {
            // The session ends under the dialog: the main window goes, and its dialog with it.
            window_->Destroy();
            closed = true;
        },
        Own());
    SendMessageW(window_->Handle(), WM_COMMAND, ID_SAVE_RESULTS, 0);
    // SendMessageW returns only after the dialog has gone, so `closed` is already set here.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Commands().Running());
    window_.reset();
    // A null owner finds any visible top-level dialog without an owner; there must be none left.
    EXPECT_EQ(FindOwnedDialog(nullptr), nullptr);
    std::vector<fs::path> written;
    // Only the .tmp file made above may be in the folder; any other entry would be a results file
    // written despite the close.
    for (const auto& entry : fs::directory_iterator(tree_.Path()))
        if (entry.path().extension() != ".tmp")
            written.push_back(entry.path());
    EXPECT_TRUE(written.empty());
}

TEST_F(ResultsFileCommandsTest, LoadDisablesTheMainWindowBeforeReadingSoCtrlFDoesNothing) {
    // Enough rows that the load is still running when the key arrives.
    const std::string listed = File("listed.dat");
    ASSERT_LT(listed.size(), 255u);
    constexpr std::uint32_t kRows = 200000;
    std::string bytes = std::string("\x03TWR", 4) + Int32(154) + Int32(kRows);
    for (std::uint32_t i = 0; i < kRows; ++i)
        bytes += static_cast<char>(listed.size()) + listed + Int32(i / 2);
    bytes += Int32(0) + Int32(0) + Int32(0);
    const fs::path file = tree_.Path() / "many.tws";
    uitest::WriteBytes(file, bytes);

    int searchDialogs = 0;
    // The handler counts a dialog only when it has the folders item of the search dialog, then
    // cancels it.
    const auto countSearchDialog = [&] {
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                searchDialogs += GetDlgItem(dialog, IDC_PARAMS_FOLDERS) != nullptr;
                uitest::ClickButton(dialog, IDCANCEL);
            },
            Own());
    };
    countSearchDialog();
    // The main window is disabled and the progress window shown inside StartLoadFrom, before any
    // pumping lets the worker run.
    ASSERT_TRUE(Commands().StartLoadFrom(Utf8(file)));
    // Before the worker has read a byte.
    EXPECT_FALSE(IsWindowEnabled(window_->Handle()));
    EXPECT_TRUE(IsWindowVisible(window_->Progress().Handle()));
    uitest::PressCtrlKey(window_->Progress().Handle(), 'F');
    PumpUntil({}, 500);
    // The load is still running, which shows Ctrl+F arrived while it ran and was ignored, not
    // handled after it.
    EXPECT_TRUE(Commands().Running()) << "the key came after the load";
    EXPECT_EQ(searchDialogs, 0);

    uitest::ClickButton(window_->Progress().Handle(), IDCANCEL);
    ASSERT_TRUE(WaitForWorker());
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    // Once the load is over the same key opens the search dialog.
    countSearchDialog();
    uitest::PressCtrlKey(window_->Item(IDC_BTN_SEARCH), 'F');
    EXPECT_TRUE(PumpUntil([&] { return searchDialogs == 1; }));
}

TEST(ResultsFileFilterTest, BarsBecomeTheZeroSeparatedListTheFileDialogTakes) {
    const std::wstring filter = ResultsFileFilter(L"Results(*.tws)|*.tws|All (*.*)|*.*||");
    // The five bars become five zeros, and the result ends with two more: 31 characters of text
    // and seven zeros make 38.
    EXPECT_EQ(filter, std::wstring(L"Results(*.tws)\0*.tws\0All (*.*)\0*.*\0\0\0\0", 38));
}

}  // namespace
}  // namespace tw
