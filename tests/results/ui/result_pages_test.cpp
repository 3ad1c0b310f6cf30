// The four result tabs after a search over a temporary tree, read back through the list
// controls: rows and their texts, counters, check boxes, sorting, groups, refresh and menus.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "base/format_size.h"
#include "platform/win32/raii.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/list_probe.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

using uitest::CellText;
using uitest::ColumnTexts;

// Gives the local date as day.month.year with a two-digit day and month, so day 5 of month 3 reads
// "05.03." followed by the four-digit year. Rows for files written during the test are expected to
// show this text in their date columns.
std::wstring Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[16];
    swprintf(text, 16, L"%.2d.%.2d.%d", now.wDay, now.wMonth, now.wYear);
    return text;
}

// Asks the shell for the type name of an existing file or folder. If the call fills nothing,
// szTypeName stays zeroed and the result is empty, which is why the callers also check that the
// cell is non-empty.
std::wstring ShellTypeName(const std::filesystem::path& file) {
    SHFILEINFOW info{};
    SHGetFileInfoW(file.wstring().c_str(), 0, &info, sizeof(info), SHGFI_TYPENAME);
    return info.szTypeName;
}

// Turns column texts into a set so that rows compare without regard to their order; repeated texts
// collapse into one entry.
std::set<std::wstring> AsSet(const std::vector<std::wstring>& texts) {
    return {texts.begin(), texts.end()};
}

class ResultPagesTest : public uitest::MainWindowFixture {
  protected:
    // The base fixture is set up first, saving of the last search is turned off, and only then is
    // the main window opened.
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = false;
        Open();
    }

    // Runs a search of every kind over `tree` and waits for the statistics, keeping the
    // "Размер: ..." part of each list's line.
    void Search(bool byDate = true) {
        SearchRequest& request = window_->Request();
        // The tree's folder is passed as UTF-8 with a trailing backslash.
        request.folders = {tree_.Utf8() + "\\"};
        request.findByMask = request.findBySize = request.findDuplicates = true;
        // With byDate false only the mask, size and duplicate searches run, and the date tab is
        // not filled.
        request.findByDate = byDate;
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        // An explicit window from one hour before now to one hour after, so every file the test
        // has just written falls inside it.
        settings_.date.windowKind = kExplicitRange;
        settings_.date.from = now - 3600;
        settings_.date.to = now + 3600;
        bool answered = false;
        // The statistics dialog is answered by this callback: each tab's line is read from its
        // static control, then OK closes the dialog and sets answered.
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                statistics_[Tab::kIdentical] = uitest::ItemText(dialog, IDC_STAT_IDENTICAL);
                statistics_[Tab::kSize] = uitest::ItemText(dialog, IDC_STAT_SIZE);
                statistics_[Tab::kMask] = uitest::ItemText(dialog, IDC_STAT_MASK);
                statistics_[Tab::kDate] = uitest::ItemText(dialog, IDC_STAT_OLD);
                uitest::ClickButton(dialog, IDOK);
                answered = true;
            },
            Own());
        window_->StartSearch();
        // A fatal failure here returns from Search only; gtest marks the test failed and the
        // caller's later checks still run.
        ASSERT_TRUE(uitest::PumpUntil([&] { return answered; }, 20000));
        // Pumps messages a little longer after the dialog is answered, before any page is read.
        uitest::Pump(50);
    }

    // The list-view window behind a tab's result list, which the probe helpers read rows and cells
    // from.
    HWND ListControl(Tab tab) { return Page(tab).GetList().Handle(); }
    // Text of the control with the given id on a tab's page, such as the total and checked
    // counters.
    std::wstring Label(Tab tab, int id) { return uitest::ItemText(Page(tab).Handle(), id); }

    // Writes content to a path relative to the temporary tree; subfolders are written with
    // backslashes.
    void Write(const std::string& relative, const std::string& content) {
        uitest::WriteBytes(tree_.Path() / relative, content);
    }

    // One statistics line per tab, filled by Search from the dialog. The tests read the file count
    // at its start and the text after "Размер: " from it.
    std::map<Tab, std::wstring> statistics_;
};

// Each tab gets rows of its own. The .tmp and .bak files go to the mask tab, the zero-byte file
// and the empty folder to the size tab, and the two 3000-byte files in different folders to the
// identical tab. unique.txt is only checked for on the date tab.
TEST_F(ResultPagesTest, SearchFillsEachTabWithItsRowsTextsAndCounters) {
    Write("a.tmp", "scratch");
    Write("sub\\b.bak", "old copy");
    Write("empty.txt", "");
    Write("one.dat1", std::string(3000, 'x'));
    Write("sub\\two.dat1", std::string(3000, 'x'));
    Write("unique.txt", "nothing like it");
    std::filesystem::create_directories(tree_.Path() / "hollow");
    Search();

    // Folder column text expected for a file lying directly in the tree: the tree's path with a
    // trailing backslash.
    const std::wstring root = tree_.Path().wstring() + L"\\";
    struct Expected {
        Tab tab;
        std::set<std::wstring> names;
    };
    const Expected expected[] = {
        {Tab::kMask, {L"a.tmp", L"b.bak"}},
        {Tab::kSize, {L"empty.txt", L"hollow"}},
        {Tab::kIdentical, {L"one.dat1", L"two.dat1"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.tab));
        // Only the name column is compared, so sub\b.bak appears as b.bak.
        EXPECT_EQ(AsSet(ColumnTexts(ListControl(e.tab), 0)), e.names);
    }
    // Only unique.txt is looked for on the date tab, because every file written here also falls
    // inside the date window.
    EXPECT_TRUE(AsSet(ColumnTexts(ListControl(Tab::kDate), 0)).count(L"unique.txt"));

    // Each list's counters match the statistics the search reported for it.
    for (Tab tab : {Tab::kMask, Tab::kSize, Tab::kIdentical, Tab::kDate}) {
        SCOPED_TRACE(static_cast<int>(tab));
        const std::wstring& line = statistics_[tab];
        // "Файлов: " is eight characters long, so the count starts at index 8. stoi reads its
        // leading digits and stops at the text that follows.
        EXPECT_EQ(line.substr(0, 8), L"Файлов: ");
        // The file count in the statistics, the rows in the list and the total count label must
        // all agree.
        EXPECT_EQ(std::stoi(line.substr(8)), uitest::RowCount(ListControl(tab)));
        EXPECT_EQ(Label(tab, IDC_RESULTS_TOTAL_COUNT),
                  std::to_wstring(uitest::RowCount(ListControl(tab))));
        // "Размер: " is also eight characters long; everything after it must equal the total size
        // label.
        EXPECT_EQ(line.substr(line.find(L"Размер: ") + 8), Label(tab, IDC_RESULTS_TOTAL_SIZE));
        // Nothing is checked right after a search, so the checked count reads 0 and the checked
        // size is zero, formatted like every other size.
        EXPECT_EQ(Label(tab, IDC_RESULTS_CHECKED_COUNT), L"0");
        EXPECT_EQ(Label(tab, IDC_RESULTS_CHECKED_SIZE), Widen(FormatSize(0, 3)));
    }

    // Every column of one row, as the user reads it.
    HWND mask = ListControl(Tab::kMask);
    const std::vector<std::wstring> names = ColumnTexts(mask, 0);
    // The row of a.tmp is found by name, because the row order is not fixed here.
    const int row =
        static_cast<int>(std::find(names.begin(), names.end(), L"a.tmp") - names.begin());
    EXPECT_EQ(CellText(mask, row, 1), root);
    // "scratch" is 7 bytes long, and the size column formats that length.
    EXPECT_EQ(CellText(mask, row, 2), Widen(FormatSize(7, 3)));
    // Column 3 shows the size on disk that the list model holds for the row, formatted the same
    // way as column 2.
    EXPECT_EQ(CellText(mask, row, 3),
              Widen(FormatSize(Page(Tab::kMask).GetList().ItemSizeOnDisk(row), 3)));
    EXPECT_NE(CellText(mask, row, 3), L"");
    // Columns 4 to 6 hold dates; the file was written today, so all three read Today().
    for (int column : {4, 5, 6})
        EXPECT_EQ(CellText(mask, row, column), Today()) << column;
    // The type column must match the shell's own type name for the file.
    EXPECT_EQ(CellText(mask, row, 7), ShellTypeName(tree_.Path() / "a.tmp"));
    EXPECT_NE(CellText(mask, row, 7), L"");
    // The folder of the size tab.
    HWND size = ListControl(Tab::kSize);
    const std::vector<std::wstring> sizeNames = ColumnTexts(size, 0);
    const int folder = static_cast<int>(std::find(sizeNames.begin(), sizeNames.end(), L"hollow") -
                                        sizeNames.begin());
    // A folder row's type column also comes from the shell.
    EXPECT_EQ(CellText(size, folder, 7), ShellTypeName(tree_.Path() / "hollow"));
}

TEST_F(ResultPagesTest, CheckBoxesMoveTheSelectedCounters) {
    Write("a.tmp", std::string(5000, 'a'));
    Write("b.tmp", "b");
    Write("c.tmp", "c");
    Search(false);
    HWND list = ListControl(Tab::kMask);
    window_->SelectTab(Tab::kMask);
    CResultList& model = Page(Tab::kMask).GetList();
    ASSERT_EQ(uitest::RowCount(list), 3);

    ASSERT_TRUE(uitest::ClickCheckBox(list, 0));
    ASSERT_TRUE(uitest::ClickCheckBox(list, 2));
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_COUNT), L"2");
    // The checked size is the sum of the checked rows' sizes on disk, not of their byte lengths.
    const std::uint64_t both = model.ItemSizeOnDisk(0) + model.ItemSizeOnDisk(2);
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_SIZE),
              Widen(FormatSize(static_cast<int64_t>(both), 3)));
    // The control shows the check state it is given.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(2));
    // In a list view with check boxes, state image 2 is checked and 1 is unchecked; row 1 was
    // never clicked.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(1));

    // A click elsewhere in the row selects it but does not check it.
    RECT bounds{};
    // For LVM_GETITEMRECT the left field says which part of the item to measure; LVIR_LABEL asks
    // for the label, which lies away from the check box.
    bounds.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    // A point 10 pixels inside the label, halfway down the row.
    const LPARAM inside = MAKELPARAM(bounds.left + 10, (bounds.top + bounds.bottom) / 2);
    // The button messages go straight to the control, so no real mouse input is needed.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(list, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_COUNT), L"2");

    // The space bar toggles the selected row.
    uitest::SelectOnly(list, 0);
    SetFocus(list);
    // Row 0 was checked, so the space bar unchecks it and leaves row 2 alone: the count becomes 1
    // and the size becomes row 2's size.
    uitest::PressKey(list, VK_SPACE);
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_COUNT), L"1");
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_SIZE),
              Widen(FormatSize(static_cast<int64_t>(model.ItemSizeOnDisk(2)), 3)));
    // Clicking row 2's box again unchecks the last checked row, and both counters fall back to
    // zero.
    ASSERT_TRUE(uitest::ClickCheckBox(list, 2));
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_COUNT), L"0");
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_CHECKED_SIZE), Widen(FormatSize(0, 3)));
}

// Sizes of 1, 40, 50, 300 and 9000 bytes give one order by size and another by name.
TEST_F(ResultPagesTest, HeaderClicksSortAscendingThenDescending) {
    Write("m.tmp", std::string(300, 'x'));
    Write("big.tmp", std::string(9000, 'x'));
    Write("a.tmp", "x");
    Write("10.tmp", std::string(40, 'x'));
    Write("9.tmp", std::string(50, 'x'));
    Search(false);
    window_->SelectTab(Tab::kMask);
    HWND list = ListControl(Tab::kMask);

    // The first click on the size column sorts smallest first: a (1), 10 (40), 9 (50), m (300),
    // big (9000).
    uitest::ClickHeader(list, 2);
    EXPECT_EQ(ColumnTexts(list, 0),
              (std::vector<std::wstring>{L"a.tmp", L"10.tmp", L"9.tmp", L"m.tmp", L"big.tmp"}));
    // The header item of the sorted column is owner-drawn.
    EXPECT_TRUE(uitest::HeaderOwnerDrawn(list, 2));
    // A second click on the same column reverses the order and leaves the list descending.
    uitest::ClickHeader(list, 2);
    EXPECT_EQ(ColumnTexts(list, 0),
              (std::vector<std::wstring>{L"big.tmp", L"m.tmp", L"9.tmp", L"10.tmp", L"a.tmp"}));
    EXPECT_FALSE(Page(Tab::kMask).GetList().SortAscending());

    // Another column starts ascending; names with leading numbers sort by the number.
    uitest::ClickHeader(list, 0);
    // Letter names come first. Then 9.tmp comes before 10.tmp, although as plain text "10" would
    // come before "9".
    EXPECT_EQ(ColumnTexts(list, 0),
              (std::vector<std::wstring>{L"a.tmp", L"big.tmp", L"m.tmp", L"9.tmp", L"10.tmp"}));
    EXPECT_TRUE(uitest::HeaderOwnerDrawn(list, 0));
    // The old sort column's header is no longer owner-drawn, and sorting leaves the total count
    // unchanged.
    EXPECT_FALSE(uitest::HeaderOwnerDrawn(list, 2));
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_TOTAL_COUNT), L"5");

    // Typing a letter moves to the next row whose name starts with it.
    SetFocus(list);
    // WM_CHAR with a repeat count of 1. After the name sort, m.tmp is at index 2, so an uppercase
    // M finds a lowercase name.
    SendMessageW(list, WM_CHAR, L'M', 1);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 2);
}

TEST_F(ResultPagesTest, IdenticalTabIgnoresHeaderClicks) {
    // Two sets of two equal files, 3000 and 6000 bytes long, in the root and in sub.
    Write("x1.bin", std::string(3000, 'x'));
    Write("sub\\x2.bin", std::string(3000, 'x'));
    Write("y1.bin", std::string(6000, 'y'));
    Write("sub\\y2.bin", std::string(6000, 'y'));
    Search(false);
    window_->SelectTab(Tab::kIdentical);
    HWND list = ListControl(Tab::kIdentical);
    const std::vector<std::wstring> before = ColumnTexts(list, 0);
    ASSERT_EQ(before.size(), 4u);
    // Column 2 is clicked twice, which on the other tabs would sort and then reverse; the order
    // must not change.
    for (int column : {0, 2, 2, 7})
        uitest::ClickHeader(list, column);
    EXPECT_EQ(ColumnTexts(list, 0), before);
    // No header of this tab becomes owner-drawn.
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(uitest::HeaderOwnerDrawn(list, column));
    // The counters go on working.
    ASSERT_TRUE(uitest::ClickCheckBox(list, 1));
    EXPECT_EQ(Label(Tab::kIdentical, IDC_RESULTS_CHECKED_COUNT), L"1");
}

// Files with the given group keys, added by path to the identical tab's list.
class DuplicatesListTest : public ResultPagesTest {
  protected:
    // The identical tab's page is a CDuplicatesPage; the cast reaches its duplicates list.
    CDuplicatesList& List() {
        return static_cast<CDuplicatesPage&>(Page(Tab::kIdentical)).Duplicates();
    }
    // For each index i it writes f<i>.dat holding "same" and adds its path with size 4, the
    // content's length, and keys[i] as its group key.
    void AddGroups(const std::vector<std::uint32_t>& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string name = std::to_string(i);
            // Prepends 'f', so index 3 becomes "f3.dat".
            name.insert(0, 1, 'f');
            name += ".dat";
            Write(name, "same");
            List().AddPathInGroup(tree_.Utf8() + "\\" + name, FILE_ATTRIBUTE_ARCHIVE, 4, keys[i], 0,
                                  0);
        }
    }
};

TEST_F(DuplicatesListTest, ShadeGroupsAlternatesGroupColours) {
    // In row order the keys form three groups: 0x11 with two rows, 0x22 with one row and 0x33 with
    // two rows.
    AddGroups({0x11, 0x11, 0x22, 0x33, 0x33});
    List().ShadeGroups();
    const std::uint32_t shade = settings_.colours.duplicate, plain = settings_.colours.background;
    std::vector<std::uint32_t> backgrounds;
    for (size_t i = 0; i < List().Count(); ++i)
        backgrounds.push_back(List().Rows().Row(i).background);
    // The first and third groups get the duplicate colour and the middle group gets the background
    // colour.
    EXPECT_EQ(backgrounds, (std::vector<std::uint32_t>{shade, shade, plain, shade, shade}));
    // Added by path, a duplicate row shows only its last-access date.
    HWND list = List().Handle();
    // Columns 4 and 6 stay empty and column 5 reads today's date.
    EXPECT_EQ(CellText(list, 0, 4), L"");
    EXPECT_EQ(CellText(list, 0, 5), Today());
    EXPECT_EQ(CellText(list, 0, 6), L"");
}

TEST_F(DuplicatesListTest, RemoveUnpairedLeavesTheGroupsWithPartners) {
    // Key 0x11 has one file and key 0x22 has two.
    AddGroups({0x11, 0x22, 0x22});
    HWND list = List().Handle();
    ASSERT_TRUE(uitest::ClickCheckBox(list, 0));
    ASSERT_TRUE(uitest::ClickCheckBox(list, 2));
    // f0.dat is alone in its group and is removed together with its check. f2.dat stays checked,
    // so the checked count drops from 2 to 1.
    List().OnCommand(ID_ROW_REMOVE_UNPAIRED);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::wstring>{L"f1.dat", L"f2.dat"}));
    EXPECT_EQ(Label(Tab::kIdentical, IDC_RESULTS_TOTAL_COUNT), L"2");
    EXPECT_EQ(Label(Tab::kIdentical, IDC_RESULTS_CHECKED_COUNT), L"1");
}

TEST_F(ResultPagesTest, ColumnsShareTheListWidthAfterAResize) {
    HWND list = ListControl(Tab::kMask);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The eight column widths are summed and compared with the header's client width.
    const auto check = [&] {
        RECT client{};
        GetClientRect(header, &client);
        int sum = 0;
        for (int column = 0; column < 8; ++column)
            sum += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
        // The header width less 16 pixels, up to the rounding down of each of eight columns.
        EXPECT_LE(sum, client.right - 16);
        EXPECT_GT(sum, client.right - 16 - 8);
    };
    check();
    // After the main window is resized to 1000 by 600, the columns must again fill the new header
    // width.
    SetWindowPos(window_->Handle(), nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
    uitest::Pump(50);
    check();
    // Dragging a divider: that column keeps its new width, the others share the rest.
    RECT item{};
    // Rectangle of column 1 in the header; its right edge is the divider that gets dragged.
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The width column 1 should have after a drag of 60 pixels.
    const int dragged = item.right - item.left + 60;
    // Widths of columns 3 and 4 before the drag, kept to compare their ratio afterwards.
    const int third = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 3, 0));
    const int fourth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0));
    const int y = (item.top + item.bottom) / 2;
    // Presses on the divider, moves in two steps of 30 pixels and releases 60 pixels to the right.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + 30, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + 60, y));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(item.right + 60, y));
    uitest::Pump(50);
    // (The header measures the drag from where inside the divider it was grabbed.)
    EXPECT_NEAR(static_cast<double>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0)), dragged, 10);
    // Column 3 gives up width but keeps its proportion to column 4 within 0.1.
    EXPECT_LT(SendMessageW(list, LVM_GETCOLUMNWIDTH, 3, 0), third);
    EXPECT_NEAR(static_cast<double>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 3, 0)) /
                    static_cast<double>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0)),
                static_cast<double>(third) / fourth, 0.1);
    check();
    // With auto-arrange off the widths stay as they are.
    ListColours colours = settings_.colours;
    colours.autoArrange = false;
    Page(Tab::kMask).GetList().ApplySettings(colours);
    const LRESULT before = SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0);
    SetWindowPos(window_->Handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    uitest::Pump(50);
    // After a resize to 700 by 500, column 1 keeps the width it had.
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), before);
}

TEST_F(ResultPagesTest, RefreshDropsRowsWhoseFilesAreGone) {
    Write("a.tmp", "a");
    Write("b.tmp", "b");
    Search(false);
    HWND list = ListControl(Tab::kMask);
    ASSERT_EQ(uitest::RowCount(list), 2);
    // The file is deleted behind the list's back; only the refresh button makes the list notice.
    std::filesystem::remove(tree_.Path() / "a.tmp");
    uitest::ClickButton(Page(Tab::kMask).Handle(), IDC_RESULTS_REFRESH);
    EXPECT_EQ(ColumnTexts(list, 0), std::vector<std::wstring>{L"b.tmp"});
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_TOTAL_COUNT), L"1");
}

TEST_F(ResultPagesTest, RecordsAreColouredAndDimmedByAttributes) {
    Write("plain.txt", "p");
    Write("hidden.txt", "h");
    Write("hiddenro.txt", "r");
    CResultList& list = Page(Tab::kMask).GetList();
    // Builds a record 1 byte long and 4096 bytes on disk. The attributes are narrowed to uint8_t,
    // which holds the read-only, hidden, system and directory flags used here.
    const auto record = [&](const std::string& name, std::uint8_t attributes) {
        FileRecord r;
        r.path = tree_.Utf8() + "\\" + name;
        r.size = 1;
        r.sizeOnDisk = 4096;
        r.attributes = attributes;
        return r;
    };
    list.AddRecord(record("plain.txt", 0), 0, 0);
    list.AddRecord(record("hidden.txt", FILE_ATTRIBUTE_HIDDEN), 0, 0);
    list.AddRecord(record("hiddenro.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0, 0);
    // The system folder is never created on disk.
    list.AddRecord(record("sysdir", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM), 0, 0);
    // Of the four records only three give rows; the system folder record adds none.
    EXPECT_EQ(uitest::RowCount(list.Handle()), 3);
    EXPECT_EQ(Label(Tab::kMask, IDC_RESULTS_TOTAL_COUNT), L"3");
    // Row 2 is hidden and read-only and gets the read-only text colour.
    EXPECT_EQ(list.Rows().Row(2).textColour, settings_.colours.readOnlyFile);
    EXPECT_EQ(list.Rows().Row(0).textColour, settings_.colours.defaultText);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETITEMSTATE, 0, LVIS_CUT), 0);
    // LVIS_CUT dims the hidden rows 1 and 2; the plain row 0 is not dimmed.
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETITEMSTATE, 1, LVIS_CUT), LVIS_CUT);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETITEMSTATE, 2, LVIS_CUT), LVIS_CUT);
}

// The items of a context menu resource: command ids, 0 for a separator, -1/-2 around a submenu.
void ReadMenu(HMENU menu, std::vector<int>& items) {
    // For example, a menu of a command, a separator and a popup holding one command gives its id,
    // 0, -1, that command's id, -2.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Submenus are tested first, because GetMenuItemID gives no command id for a popup item.
        if (HMENU sub = GetSubMenu(menu, i)) {
            items.push_back(-1);
            ReadMenu(sub, items);
            items.push_back(-2);
        } else {
            items.push_back(static_cast<int>(GetMenuItemID(menu, i)));
        }
    }
}

TEST(ResultMenus, HoldTheirItemsAndSubmenus) {
    // Expected items of the two submenus; the duplicate variants hold extra items.
    const std::vector<int> checkMenu = {-1, 32797, 32796, 32783, 32782, 32786, 0, 377, -2};
    const std::vector<int> checkMenuDuplicates = {-1, 32797, 32796, 32783, 32782, 32786,
                                                  0,  32773, 0,     377,   -2};
    const std::vector<int> listMenu = {-1, 32794, 32779, 32793, -2};
    const std::vector<int> listMenuDuplicates = {-1, 32794, 32779, 32780, 32793, -2};
    const auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The three menus share the layout after their first eight or nine items and differ before the
    // first submenu and inside the submenus.
    const std::vector<int> file = join({{32785, 0, 32789, 32777, 32788, 32775, 0, 32778, 0},
                                        checkMenu,
                                        {0},
                                        listMenu,
                                        {0, 32792}});
    const std::vector<int> duplicate = join({{32785, 0, 32789, 32777, 32788, 32775, 0, 32778, 0},
                                             checkMenuDuplicates,
                                             {0},
                                             listMenuDuplicates,
                                             {0, 32792}});
    const std::vector<int> folder = join({{32785, 0, 32789, 32777, 32788, 0, 32778, 32774, 0},
                                          checkMenu,
                                          {0},
                                          listMenu,
                                          {0, 32792}});
    // Each pair holds a menu resource id and the items expected from it.
    for (auto [id, expected] : {std::pair{157, file}, {158, duplicate}, {156, folder}}) {
        CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(id)));
        ASSERT_TRUE(menu) << id;
        std::vector<int> items;
        // Only the first popup of each resource is read.
        ReadMenu(GetSubMenu(menu.Get(), 0), items);
        EXPECT_EQ(items, expected) << id;
    }
}

TEST_F(ResultPagesTest, ContextMenuDependsOnTheSelectedRowAndTheList) {
    Write("a.tmp", "a");
    std::filesystem::create_directories(tree_.Path() / "x.tmp");
    CResultList& plain = Page(Tab::kMask).GetList();
    EXPECT_EQ(plain.ContextMenuId(), 0);  // an empty list opens no menu
    EXPECT_FALSE(plain.ShowContextMenu({10, 10}));
    plain.AddPath(tree_.Utf8() + "\\a.tmp", FILE_ATTRIBUTE_ARCHIVE, 1, 0, 0);
    plain.AddPath(tree_.Utf8() + "\\x.tmp", FILE_ATTRIBUTE_DIRECTORY, 0, 0, 0);
    EXPECT_EQ(plain.ContextMenuId(), 0);  // nothing selected
    // Selecting the file row gives the file menu, and selecting the folder row gives the folder
    // menu.
    uitest::SelectOnly(plain.Handle(), 0);
    EXPECT_EQ(plain.ContextMenuId(), IDR_MENU_ROW_FILE);
    uitest::SelectOnly(plain.Handle(), 1);
    EXPECT_EQ(plain.ContextMenuId(), IDR_MENU_ROW_FOLDER);
    // A folder added by path shows no sizes.
    EXPECT_EQ(CellText(plain.Handle(), 1, 2), L"");

    // The same file in the identical tab's list gets the duplicate menu instead.
    CResultList& duplicates = Page(Tab::kIdentical).GetList();
    duplicates.AddPath(tree_.Utf8() + "\\a.tmp", FILE_ATTRIBUTE_ARCHIVE, 1, 0, 0);
    uitest::SelectOnly(duplicates.Handle(), 0);
    EXPECT_EQ(duplicates.ContextMenuId(), IDR_MENU_ROW_DUPLICATE);

    // The menu opens at the mouse and waits for a choice; closing it chooses nothing.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        // The timer has no window, so its callback runs from the open menu's message loop. It
        // stops itself and closes the menu, letting ShowContextMenu return.
        KillTimer(nullptr, id);
        EndMenu();
    });
    window_->SelectTab(Tab::kIdentical);
    // true means that a menu was opened; since no command was chosen, the row count stays at 1.
    EXPECT_TRUE(duplicates.ShowContextMenu({200, 200}));
    EXPECT_EQ(uitest::RowCount(duplicates.Handle()), 1);
}

}  // namespace
}  // namespace tw
