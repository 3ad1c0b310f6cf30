// The disk-usage tab on drive T:, a fixed drive over a folder this test fills (scripts/wine_env.sh
// maps it): analyse, go into a folder and back, sort every column both ways, and compare the
// rows with what tidewrack-scan --usage prints for the same folders.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "base/format_size.h"
#include "framework/long_operation.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/export_command.h"
#include "results/ui/list_probe.h"
#include "support/forwarding_file_system.h"
#include "sysinfo/ui/disk_usage_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using uitest::CellText;
using uitest::ColumnTexts;

// The fixture empties this drive and fills it again for every test.
const fs::path kDrive = L"T:\\";

// What tidewrack-scan --usage says of one entry.
struct ScanLine {
    // The scanner's figures for the entry, in bytes.
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    std::uint64_t slack = 0;
    // The share as the scanner prints it, with one decimal.
    std::string share;  // "12.3"
};

// What one run of the scanner gave.
struct ScannerRun {
    // False when CreateProcessW failed; exitCode and output then keep their empty values.
    bool started = false;
    DWORD exitCode = 0;
    std::string output;
};

// Runs the Windows tidewrack-scan that was built beside the tests on one folder.
ScannerRun RunScanner(const std::wstring& folder) {
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path scanner =
        fs::path(self).parent_path().parent_path() / L"src" / L"tidewrack-scan.exe";
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    // Only the write end may pass to the child; the read end stays with this process.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // A backslash before the closing quote is doubled, or it would escape the quote.
    const std::wstring argument = folder.back() == L'\\' ? folder + L"\\" : folder;
    std::wstring command = L"\"" + scanner.wstring() + L"\" --usage \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    ScannerRun run;
    run.started = CreateProcessW(scanner.c_str(), command.data(), nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process) != 0;
    // The parent's copy of the write end is closed at once, so ReadFile reports the end of the
    // output when the child exits. With the copy still open, the loop would never end.
    CloseHandle(writeEnd);
    char buffer[4096];
    DWORD got = 0;
    // Reading until ReadFile fails or returns 0 bytes. The process is waited on only after this,
    // so a full pipe cannot stall the child.
    while (run.started && ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        run.output.append(buffer, got);
    }
    CloseHandle(readEnd);
    if (run.started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return run;
}

// The scanner's lines by name (the first line, the folder itself, under ""). Under load Wine
// now and then ends a program at its start before it writes a thing; such a run is tried again.
std::map<std::wstring, ScanLine> Scan(const std::wstring& folder) {
    ScannerRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = RunScanner(folder);
        // Another try is made only when the process started, failed and wrote nothing. An exit of
        // 0 stops the loop, and so does a failure that wrote output. A failure with empty output
        // is tried again, up to 3 runs in all.
        if (!run.started || run.exitCode == 0 || !run.output.empty()) {
            break;
        }
    }
    // The failure is recorded, but whatever output there is still gets parsed.
    if (!run.started || run.exitCode != 0) {
        ADD_FAILURE() << "tidewrack-scan --usage " << Narrow(folder)
                      << (run.started ? " ended with " : " did not start")
                      << (run.started ? std::to_string(run.exitCode) : std::string())
                      << "; it wrote: " << run.output;
    }
    const std::string& output = run.output;
    std::map<std::wstring, ScanLine> lines;
    std::size_t start = 0;
    // Only lines ended by '\n' are parsed; a last line without one is left out.
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        std::string line = output.substr(start, end - start);
        // Each field is cut off together with its tab, and what remains after the last tab is the
        // final field.
        for (std::size_t tab; (tab = line.find('\t')) != std::string::npos;
             line.erase(0, tab + 1)) {
            fields.push_back(line.substr(0, tab));
        }
        fields.push_back(line);
        // Lines with other field counts or another first word are skipped, e.g. any the scanner
        // writes before its usage lines.
        if (fields.size() != 6 || fields[0] != "usage") {
            continue;
        }
        const std::wstring path = Widen(fields[1]);
        // The first usage line is the folder itself and is stored under "". Later ones are keyed
        // by the part after the last backslash, so "T:\Music\track 1.mp3" becomes "track 1.mp3".
        const std::wstring name = lines.empty() ? L"" : path.substr(path.find_last_of(L'\\') + 1);
        lines[name] = {std::stoull(fields[2]), std::stoull(fields[3]), std::stoull(fields[4]),
                       fields[5]};
    }
    return lines;
}

class DiskUsagePageTest : public testing::Test {
  protected:
    void SetUp() override {
        // The tests need T: as a fixed drive, since the page is driven through its drive box.
        ASSERT_EQ(GetDriveTypeW(kDrive.c_str()), static_cast<UINT>(DRIVE_FIXED))
            << "T: is not mapped: run the tests through scripts/wine_tests.sh";
        std::error_code ignored;
        // Errors are swallowed so that a missing or half-removed entry does not stop the setup.
        // The drive's root itself is kept.
        for (const auto& entry : fs::directory_iterator(kDrive, ignored)) {
            fs::remove_all(entry.path(), ignored);
        }
        MakeTree();
        // The settings file lies in the fixture's own temporary folder.
        environment_.iniPath = ini_.Utf8() + "\\Tidewrack.ini";
        environment_.windowsFolder = "C:\\windows";
        environment_.now = static_cast<int64_t>(std::time(nullptr));
        settings_.LoadSettings(environment_);
        // Gives a window 760 by 520 placed at 40, 40.
        settings_.window = {40, 40, 40 + 760, 40 + 520};
        window_ = std::make_unique<CMainWindow>(settings_, environment_, "Tidewrack.exe",
                                                SystemFileSystem(), SystemFileOperations());
        ASSERT_TRUE(window_->Create(nullptr));
        ShowWindow(window_->Handle(), SW_SHOW);
        window_->SelectTab(Tab::kDiskUsage);
        // A null result means the tab holds some other page, and the next line fails the test.
        page_ = dynamic_cast<CDiskUsagePage*>(window_->Page(Tab::kDiskUsage));
        ASSERT_NE(page_, nullptr);
        list_ = page_->Item(IDC_USAGE_LIST);
    }
    void TearDown() override {
        // SetUp may stop at an assertion before the window exists.
        if (window_) {
            window_->Destroy();
        }
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(kDrive, ignored)) {
            fs::remove_all(entry.path(), ignored);
        }
    }

    // The sizes and names are chosen for the checks below. "9 report" and "10 report" test the
    // order of numbers inside names, and notes.md is empty. Some names start with a dot, one is in
    // Cyrillic, and Old is a folder nested in Documents. Each track has a different size, i ×
    // 1111. There is an empty folder, a 1-byte file and a 2,000,000-byte file.
    static void MakeTree() {
        const auto file = [](const fs::path& relative, std::size_t size) {
            uitest::WriteBytes(kDrive / relative, std::string(size, 'x'));
        };
        file(L"Documents/10 report.txt", 12345);
        file(L"Documents/9 report.txt", 100);
        file(L"Documents/notes.md", 0);
        file(L"Documents/.hidden.cfg", 777);
        file(L"Documents/Фото.jpg", 50000);
        file(L"Documents/Old/a.bin", 5000);
        for (int i = 1; i <= 30; ++i) {
            file(L"Music/track " + std::to_wstring(i) + L".mp3",
                 static_cast<std::size_t>(i) * 1111);
        }
        file(L".cache/x.dat", 3000);
        fs::create_directories(kDrive / L"empty");
        file(L"readme.txt", 1);
        file(L"big.iso", 2000000);
    }

    // Chooses T: in the drive box and presses "Анализ"; waits until the list shows the result.
    void Analyse() {
        HWND box = page_->Item(IDC_USAGE_DRIVES);
        // Each item's lParam is compared with the letter T in either case; the last matching item
        // is taken.
        const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        int drive = -1;
        for (int index = 0; index < count; ++index) {
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_LPARAM;
            item.iItem = index;
            SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            if (item.lParam == 'T' || item.lParam == 't') {
                drive = index;
            }
        }
        ASSERT_GE(drive, 0) << "T: is not in the drive box";
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(drive), 0);
        uitest::ClickButton(page_->Handle(), IDC_USAGE_ANALYSE);
        // The analysis runs in the background, so messages are pumped until it ends.
        ASSERT_TRUE(uitest::PumpUntil([&] { return !page_->Analysing(); }, 20000));
        uitest::Pump(50);
    }

    int RowOf(const std::wstring& name) {
        const auto names = ColumnTexts(list_, 0);
        const auto found = std::find(names.begin(), names.end(), name);
        // Gives -1 for a name that is not shown.
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }

    void DoubleClick(int row) {
        uitest::SelectOnly(list_, row);
        RECT bounds{};
        // On input LVM_GETITEMRECT reads the wanted part from left; LVIR_LABEL gives the label's
        // rectangle. The click lands 4 pixels in from its left edge, at half its height.
        bounds.left = LVIR_LABEL;
        SendMessageW(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
        const POINT middle{bounds.left + 4, (bounds.top + bounds.bottom) / 2};
        // A button-up follows the double click, as it would with a real mouse.
        SendMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, uitest::PointParam(middle));
        SendMessageW(list_, WM_LBUTTONUP, 0, uitest::PointParam(middle));
        uitest::Pump(20);
    }

    // Every row but ".." against the scanner's line of the same name: the sizes as the list
    // writes them, and the share as the page computes it from the same figures.
    void ExpectRowsMatch(const std::map<std::wstring, ScanLine>& scan, bool sharesToo) {
        const int rows = uitest::RowCount(list_);
        // Rows less "..", if present, must match the scanner's lines less the folder's own line.
        ASSERT_EQ(static_cast<std::size_t>(rows - (CellText(list_, 0, 0) == L".." ? 1 : 0)),
                  scan.size() - 1);
        for (int row = 0; row < rows; ++row) {
            const std::wstring name = CellText(list_, row, 0);
            if (name == L"..") {
                EXPECT_EQ(row, 0);
                continue;
            }
            SCOPED_TRACE(Narrow(name));
            ASSERT_EQ(scan.count(name), 1u);
            const ScanLine& line = scan.at(name);
            EXPECT_EQ(CellText(list_, row, 1), Widen(FormatSize(line.size, 3)));
            EXPECT_EQ(CellText(list_, row, 3), Widen(FormatSize(line.sizeOnDisk, 3)));
            EXPECT_EQ(CellText(list_, row, 4), Widen(FormatSize(line.slack, 3)));
            if (sharesToo) {
                // Both are the size on disk's share of the folder's, rounded down.
                const std::string whole = line.share.substr(0, line.share.find('.'));
                EXPECT_EQ(CellText(list_, row, 2), Widen(whole + "%"));
            }
        }
    }

    uitest::TempFolder ini_;
    SettingsEnvironment environment_;
    Settings settings_;
    std::unique_ptr<CMainWindow> window_;
    CDiskUsagePage* page_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(DiskUsagePageTest, AnalysesBrowsesAndAgreesWithTheScanner) {
    // Nothing is listed before the first analysis.
    EXPECT_EQ(uitest::RowCount(list_), 0);
    Analyse();
    // Once the analysis has ended, the main window is enabled again and the progress window is
    // hidden.
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));

    // The drive's root: no "..", every entry (".cache" too), folders first by name.
    const auto root = Scan(L"T:\\");
    ExpectRowsMatch(root, false);
    EXPECT_EQ(ColumnTexts(list_, 0),
              (std::vector<std::wstring>{L".cache", L"Documents", L"empty", L"Music", L"big.iso",
                                         L"readme.txt"}));

    // Into "Music" by double click: ".." first, shares of the folder agree with the scanner's.
    DoubleClick(RowOf(L"Music"));
    EXPECT_EQ(CellText(list_, 0, 0), L"..");
    ExpectRowsMatch(Scan(L"T:\\Music"), true);

    // Back through "..": the root again, with the folder just left chosen.
    DoubleClick(0);
    EXPECT_EQ(CellText(list_, 0, 0), L".cache");
    // LVNI_SELECTED searched from -1 gives the first chosen row.
    EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), RowOf(L"Music"));

    // Enter goes in as well.
    uitest::SelectOnly(list_, RowOf(L"Documents"));
    uitest::PressKey(list_, VK_RETURN);
    EXPECT_EQ(CellText(list_, 0, 0), L"..");
    const auto documents = Scan(L"T:\\Documents");
    ExpectRowsMatch(documents, true);

    // Each column both ways: ".." stays first, and the rows follow the scanner's figures.
    const auto figure = [&](int column, const std::wstring& name) -> std::uint64_t {
        const ScanLine& line = documents.at(name);
        return column == 1 ? line.size : column == 4 ? line.slack : line.sizeOnDisk;
    };
    // The first click on a column sorts it ascending and the second descending; the two assertions
    // below check this.
    for (int column = 0; column < 6; ++column) {
        for (const bool ascending : {true, false}) {
            uitest::ClickHeader(list_, column);
            uitest::Pump(10);
            SCOPED_TRACE(testing::Message() << "column " << column << " ascending " << ascending);
            ASSERT_EQ(page_->List().SortColumn(), column);
            ASSERT_EQ(page_->List().SortAscending(), ascending);
            const auto names = ColumnTexts(list_, 0);
            // The scanner's line for the folder itself stands where ".." stands, so both counts
            // match.
            ASSERT_EQ(names.size(), documents.size());
            EXPECT_EQ(names.front(), L"..");
            if (column == 0) {
                // The folder first ascending and last descending; "9 report" before
                // "10 report" ascending, after it descending.
                EXPECT_EQ(names[ascending ? 1 : names.size() - 1], L"Old");
                const auto nine = std::find(names.begin(), names.end(), L"9 report.txt");
                const auto ten = std::find(names.begin(), names.end(), L"10 report.txt");
                EXPECT_EQ(nine < ten, ascending);
            } else if (column != 5) {
                // Starts at row 2, so that each pair leaves out ".". Equal figures may stand in
                // either order.
                for (std::size_t row = 2; row < names.size(); ++row) {
                    const std::uint64_t above = figure(column, names[row - 1]);
                    const std::uint64_t below = figure(column, names[row]);
                    EXPECT_TRUE(ascending ? above <= below : above >= below)
                        << Narrow(names[row - 1]) << " / " << Narrow(names[row]);
                }
            } else {
                const auto types = ColumnTexts(list_, 5);
                for (std::size_t row = 2; row < types.size(); ++row) {
                    // Types compare ordinally and ignore case. An empty type is put last in both
                    // directions, so after one empty type only empty ones may follow.
                    if (!types[row - 1].empty() && !types[row].empty()) {
                        const int order = CompareStringOrdinal(types[row - 1].c_str(), -1,
                                                               types[row].c_str(), -1, TRUE);
                        EXPECT_TRUE(ascending ? order != CSTR_GREATER_THAN
                                              : order != CSTR_LESS_THAN);
                    } else {
                        EXPECT_TRUE(types[row].empty()) << "an empty type goes last";
                    }
                }
            }
        }
    }
    // The order chosen stays when the folder changes.
    DoubleClick(0);
    // The loop's last click left column 5 in descending order.
    EXPECT_EQ(page_->List().SortColumn(), 5);
    EXPECT_FALSE(page_->List().SortAscending());
    // Back at the root, the folder just left is the chosen row.
    EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), RowOf(L"Documents"));
}

TEST_F(DiskUsagePageTest, MenusForFoldersAndFilesAndNoneOnAnEmptyList) {
    // A list with no rows offers no menu, so the id is 0.
    EXPECT_EQ(page_->List().ContextMenuId(), 0);
    Analyse();
    uitest::SelectOnly(list_, RowOf(L"Documents"));
    EXPECT_EQ(page_->List().ContextMenuId(), IDR_MENU_USAGE_FOLDER);
    EXPECT_EQ(page_->List().FullPath(static_cast<std::size_t>(RowOf(L"Documents"))),
              "T:\\Documents");
    uitest::SelectOnly(list_, RowOf(L"big.iso"));
    EXPECT_EQ(page_->List().ContextMenuId(), IDR_MENU_USAGE_FILE);
    DoubleClick(RowOf(L"Documents"));
    uitest::SelectOnly(list_, 0);
    EXPECT_EQ(page_->List().FullPath(0), "T:\\");  // ".." names the folder above
    EXPECT_EQ(page_->List().ContextMenuId(), IDR_MENU_USAGE_FOLDER);
}

TEST_F(DiskUsagePageTest, SavesTheShownFolderAsATextTable) {
    Analyse();
    DoubleClick(RowOf(L"Music"));
    const std::string path = ini_.Utf8() + "\\music.txt";
    ExportQuestions questions;
    // The questions are answered without dialogs: the file is music.txt in the temporary folder,
    // and the columns are name, share and size, in that order.
    questions.file = [&](HWND) { return std::optional<std::string>(path); };
    std::vector<std::string> offered;
    questions.columns = [&](HWND, std::vector<std::string> names) {
        offered = names;
        return std::vector<std::size_t>{0, 2, 1};
    };
    RunExportCommand(window_->Handle(), CDiskUsageListCells(page_->List()), questions);
    EXPECT_EQ(offered, (std::vector<std::string>{"Имя Файла", "Размер", "Размер (%)",
                                                 "Размер на диске", "Потери", ""}));

    std::string text = test::ReadBytes(fs::path(Widen(path)));
    // The file must start with the UTF-8 byte order mark, which is then removed.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
    text.erase(0, 3);
    std::vector<std::string> lines;
    // Split on CRLF. Text after the last CRLF does not count as a line.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // One line per row, ".." included, and no header line.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(uitest::RowCount(list_)));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int at = static_cast<int>(row);
        std::string expected;
        for (const int column : {0, 2, 1}) {
            expected += Narrow(CellText(list_, at, column));
            expected += '\t';
        }
        std::string line = lines[row];
        // Cells are padded to their column's width: compare them without the blanks.
        std::string unpadded;
        std::size_t start = 0;
        // The loop runs while start is at most the line's length, so a line that ends in a tab
        // still yields a final empty cell.
        for (std::size_t tab; start <= line.size(); start = tab + 1) {
            tab = line.find('\t', start);
            if (tab == std::string::npos) {
                tab = line.size();
            }
            std::string cell = line.substr(start, tab - start);
            // For an all-blank cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole cell is erased.
            cell.erase(cell.find_last_not_of(' ') + 1);
            unpadded += cell + '\t';
        }
        EXPECT_EQ(unpadded, expected) << row;
    }
}

// The system's file system, with a gate: the first listing waits until the test opens it.
class CGatedFileSystem final : public test::CForwardingFileSystem {
  public:
    // Both events reset only by hand and start unset, so once opened the gate stays open.
    CGatedFileSystem()
        : CForwardingFileSystem(SystemFileSystem()),
          entered_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          open_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CGatedFileSystem() override {
        CloseHandle(entered_);
        CloseHandle(open_);
    }
    bool WaitUntilEntered() { return WaitForSingleObject(entered_, 10000) == WAIT_OBJECT_0; }
    void Open() { SetEvent(open_); }

    // Each listing signals that it was entered and waits up to 10 seconds for the gate. Once it is
    // open, later listings pass straight through.
    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        SetEvent(entered_);
        WaitForSingleObject(open_, 10000);
        return inner_.List(folder, pattern, onEntry);
    }

  private:
    HANDLE entered_;
    HANDLE open_;
};

TEST_F(DiskUsagePageTest, ACancelledAnalysisLeavesTheListEmptyAndTheNextOneWorks) {
    CGatedFileSystem gated;
    // A separate page on the main window's operation and progress window, but walking through the
    // gated file system.
    CDiskUsagePage page(PageContext{settings_, window_->Operation(), gated, SystemFileOperations(),
                                    window_->Handle()});
    ASSERT_TRUE(page.Create(window_->Handle()));
    HWND list = page.Item(IDC_USAGE_LIST);
    ASSERT_TRUE(page.StartAnalysis("T:\\"));
    // The walk is now held inside its first listing, so the state checked below cannot change
    // under the test.
    ASSERT_TRUE(gated.WaitUntilEntered());

    // While the walk runs: the one progress window, busy, with the folder on its second line,
    // and the main window disabled.
    CProgressWindow& progress = window_->Progress();
    uitest::Pump(20);
    progress.Refresh();
    EXPECT_TRUE(IsWindowVisible(progress.Handle()));
    EXPECT_EQ(uitest::WindowText(progress.Handle()), L"Анализ...");
    EXPECT_EQ(progress.Line1(), L"Анализ...");
    EXPECT_EQ(progress.Line2(), L"T:\\");
    EXPECT_FALSE(IsWindowEnabled(window_->Handle()));
    EXPECT_FALSE(page.StartAnalysis("T:\\"));  // one at a time

    // Cancel is pressed while the walk is still held. Only then is the gate opened, so the walk
    // goes on and sees the cancel.
    uitest::ClickButton(progress.Handle(), IDCANCEL);
    gated.Open();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Analysing(); }, 20000));
    EXPECT_EQ(uitest::RowCount(list), 0);
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    EXPECT_FALSE(IsWindowVisible(progress.Handle()));

    ASSERT_TRUE(page.StartAnalysis("T:\\"));
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Analysing(); }, 20000));
    // The six root entries: .cache, Documents, empty, Music, big.iso and readme.txt.
    EXPECT_EQ(uitest::RowCount(list), 6);
    page.Destroy();
}

TEST_F(DiskUsagePageTest, DISABLED_ScreenshotAfterAnAnalysis) {
    Analyse();
    DoubleClick(RowOf(L"Music"));
    // Two clicks on the size column leave it in the order the second click gives.
    uitest::ClickHeader(list_, 1);
    uitest::ClickHeader(list_, 1);
    uitest::Pump(300);
    // The screenshot is saved under this name for the page's picture.
    EXPECT_TRUE(uitest::SaveScreenshot(window_->Handle(), "tab-7-disk-usage"));
}

}  // namespace
}  // namespace tw
