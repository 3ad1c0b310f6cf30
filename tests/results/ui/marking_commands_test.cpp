// Marking and filtering on a real result page: the commands run on the list, the check boxes
// and rows are read back through the list control, and the filter dialog is answered as a user
// would answer it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource.h"
#include "results/ui/list_probe.h"
#include "results/ui/marking_commands.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

using uitest::ColumnTexts;

// The answer a user gives the filter dialog.
struct FilterAnswer {
    bool byFolder = false;
    std::wstring folder;
    bool byMask = false;
    std::wstring mask;
    // The id of the radio button clicked to choose what the filter does to matching rows, checking
    // by default; `button` closes the dialog, OK unless Cancel is wanted.
    int action = IDC_FILTER_CHECK;
    int button = IDOK;
};

// Each test starts with the main window open on the mask tab. Rows are added straight to the lists
// rather than found by a search.
class MarkingCommandsTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
        window_->SelectTab(Tab::kMask);
    }

    CResultPage& MaskPage() { return *window_->ResultPage(Tab::kMask); }
    CResultList& Files() { return MaskPage().GetList(); }
    CDuplicatesList& Duplicates() {
        // Assumes the identical tab's page is a CDuplicatesPage, the page holding the grouped
        // list.
        return static_cast<CDuplicatesPage&>(*window_->ResultPage(Tab::kIdentical)).Duplicates();
    }

    // Rows that need no file behind them: the list shows what it is given.
    void AddFiles(const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            Files().AddPath(path, FILE_ATTRIBUTE_ARCHIVE, 1000, 0, 0);
    }

    // Calls the marking handler directly with the page's context instead of going through a button
    // or menu. Its result tells whether the command was handled.
    bool Run(CResultPage& page, int id) {
        return RunMarkingCommand(page.GetList(), id, page.Context());
    }

    // The check boxes as the control shows them.
    static std::vector<bool> Checks(HWND list) {
        std::vector<bool> checks;
        for (int row = 0; row < uitest::RowCount(list); ++row)
            checks.push_back(SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) ==
                             INDEXTOSTATEIMAGEMASK(2));
        return checks;
    }
    // Read from the page's label, so these show whether the counters follow the marks.
    std::wstring CheckedCount() {
        return uitest::ItemText(MaskPage().Handle(), IDC_RESULTS_CHECKED_COUNT);
    }
    std::wstring TotalCount() {
        return uitest::ItemText(MaskPage().Handle(), IDC_RESULTS_TOTAL_COUNT);
    }

    static void Select(HWND list, const std::vector<int>& rows) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // `item.state` is still zero here, so index -1 clears selection and focus on every row.
        // The rows named then get selection only, and no row is left focused.
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&item));
        item.state = LVIS_SELECTED;
        for (int row : rows)
            SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }

    static void SetCheck(HWND dialog, int id, bool on) {
        // A click toggles, so it is given only when the box differs from `on`; an indeterminate
        // box counts as off.
        if ((IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on)
            uitest::ClickButton(dialog, id);
    }

    // Runs the filter on the mask page answering its dialog with `answer`; `seen` gets the
    // dialog's texts as it opened.
    void Filter(const FilterAnswer& answer, FilterAnswer* seen = nullptr) {
        bool answered = false;
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                // Read before anything is changed, so `seen` holds what the dialog proposed.
                // `action` only tells whether Check was preset, and is 0 otherwise.
                if (seen) {
                    seen->byFolder = IsDlgButtonChecked(dialog, IDC_FILTER_BY_FOLDER);
                    seen->byMask = IsDlgButtonChecked(dialog, IDC_FILTER_BY_MASK);
                    seen->folder = uitest::ItemText(dialog, IDC_FILTER_FOLDER);
                    seen->mask = uitest::ItemText(dialog, IDC_FILTER_MASK);
                    seen->action =
                        IsDlgButtonChecked(dialog, IDC_FILTER_CHECK) ? IDC_FILTER_CHECK : 0;
                }
                // Criteria first, then texts, then the action and the closing button. The texts
                // are typed even into the field of a criterion left off.
                SetCheck(dialog, IDC_FILTER_BY_FOLDER, answer.byFolder);
                SetCheck(dialog, IDC_FILTER_BY_MASK, answer.byMask);
                SetDlgItemTextW(dialog, IDC_FILTER_FOLDER, answer.folder.c_str());
                SetDlgItemTextW(dialog, IDC_FILTER_MASK, answer.mask.c_str());
                uitest::ClickButton(dialog, answer.action);
                uitest::ClickButton(dialog, answer.button);
                answered = true;
            },
            {window_->Handle()});
        // Run returns true even when the dialog is cancelled. `answered` fails the test if the
        // dialog never opened.
        ASSERT_TRUE(Run(MaskPage(), IDC_RESULTS_FILTER));
        ASSERT_TRUE(answered);
    }
};

TEST_F(MarkingCommandsTest, WholeListAndSelectedRowMarksMoveTheCheckBoxesAndCounters) {
    AddFiles({"C:\\a\\1.tmp", "C:\\a\\2.tmp", "C:\\a\\3.tmp", "C:\\a\\4.tmp"});
    HWND list = Files().Handle();
    // ID_ROW_OPEN is not one the marking handler takes, so Run gives false.
    EXPECT_FALSE(Run(MaskPage(), ID_ROW_OPEN));

    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CHECK_ALL));
    EXPECT_EQ(Checks(list), std::vector<bool>(4, true));
    EXPECT_EQ(CheckedCount(), L"4");
    // Invert on a list where every row is checked.
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_INVERT));
    EXPECT_EQ(Checks(list), std::vector<bool>(4, false));
    EXPECT_EQ(CheckedCount(), L"0");

    Select(list, {1, 3});
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CHECK));
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(CheckedCount(), L"2");
    // Invert flips every row, not only the selected ones: rows 0 and 2 go from clear to checked.
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_INVERT));
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, true, false}));
    Select(list, {0});
    // With only row 0 selected, Clear unchecks just that row: {T,F,T,F} becomes {F,F,T,F}, and the
    // counter reads 1.
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CLEAR));
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(CheckedCount(), L"1");
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CLEAR_ALL));
    EXPECT_EQ(Checks(list), std::vector<bool>(4, false));
    EXPECT_EQ(CheckedCount(), L"0");
    EXPECT_EQ(TotalCount(), L"4");
}

TEST_F(MarkingCommandsTest, SelectiveCheckingOnGroupsOfThreeOneAndTwo) {
    CDuplicatesList& list = Duplicates();
    // Keys 7, 8 and 9 make groups of three rows (0–2), one row (3) and two rows (4–5).
    const std::uint32_t keys[] = {7, 7, 7, 8, 9, 9};
    for (int i = 0; i < 6; ++i)
        list.AddPathInGroup("C:\\d\\f" + std::to_string(i) + ".dat", FILE_ATTRIBUTE_ARCHIVE, 4,
                            keys[i], 0, 0);
    // The single row keeps its state, whatever it is.
    list.SetChecked(3, true);
    CResultPage& page = *window_->ResultPage(Tab::kIdentical);
    // The first row of each group ends unchecked and the rest checked. Rows 1, 2 and 5, plus row
    // 3, which was already checked, give the counter 4.
    ASSERT_TRUE(Run(page, ID_ROW_CHECK_ALL_BUT_FIRST));
    EXPECT_EQ(Checks(list.Handle()), (std::vector<bool>{false, true, true, true, false, true}));
    EXPECT_EQ(uitest::ItemText(page.Handle(), IDC_RESULTS_CHECKED_COUNT), L"4");

    // The plain lists have no groups: the command leaves them alone.
    AddFiles({"C:\\a\\1.tmp", "C:\\a\\2.tmp"});
    // The command is still reported as handled, yet no box changes.
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CHECK_ALL_BUT_FIRST));
    EXPECT_EQ(Checks(Files().Handle()), (std::vector<bool>{false, false}));
}

TEST_F(MarkingCommandsTest, FilterProposesTheSelectedRowAndChecksTheRowsInTemp) {
    AddFiles(
        {"C:\\Temp\\a.tmp", "D:\\Old\\Temp\\Files\\b.txt", "C:\\Data\\README", "C:\\Data\\c.tmp"});
    HWND list = Files().Handle();
    // Row 2, C:\Data\README, has no extension, so its whole name is proposed as the mask and its
    // folder, with a trailing backslash, as the folder.
    Select(list, {2});
    FilterAnswer seen;
    FilterAnswer answer;
    answer.byFolder = true;
    answer.folder = L"TEMP";
    // TEMP matches regardless of case, both C:\Temp and the Temp folder deeper in
    // D:\Old\Temp\Files. The mask field is emptied, but its criterion stays off.
    Filter(answer, &seen);
    EXPECT_EQ(seen.folder, L"C:\\Data\\");
    EXPECT_EQ(seen.mask, L"README");
    EXPECT_FALSE(seen.byFolder);
    EXPECT_FALSE(seen.byMask);
    EXPECT_EQ(seen.action, IDC_FILTER_CHECK);
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(CheckedCount(), L"2");

    // A row with an extension proposes a mask of it.
    Select(list, {0});
    // Cancel after the same answers leaves the marks as they were, so the counter stays 2. `seen`
    // is overwritten with the new proposal.
    answer.button = IDCANCEL;
    Filter(answer, &seen);
    EXPECT_EQ(seen.folder, L"C:\\Temp\\");
    EXPECT_EQ(seen.mask, L"*.tmp");
    EXPECT_EQ(CheckedCount(), L"2");
}

TEST_F(MarkingCommandsTest, FilterByMasksClearsAndRemovesTheMatchingRows) {
    AddFiles({"C:\\Temp\\a.tmp", "C:\\Temp\\b.bak", "C:\\Temp\\c.txt", "C:\\Data\\d.tmp",
              "C:\\Data\\e.doc"});
    HWND list = Files().Handle();
    ASSERT_TRUE(Run(MaskPage(), ID_ROW_CHECK_ALL));

    FilterAnswer clear;
    clear.byMask = true;
    // Patterns are separated by a semicolon and a space. a.tmp, b.bak and d.tmp are unchecked,
    // while c.txt and e.doc stay checked.
    clear.mask = L"*.tmp; *.bak";
    clear.action = IDC_FILTER_CLEAR;
    Filter(clear);
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(CheckedCount(), L"2");
    EXPECT_EQ(TotalCount(), L"5");

    // Both criteria off: OK changes nothing, even with "all except".
    FilterAnswer none;
    none.action = IDC_FILTER_REMOVE_ALL_EXCEPT;
    Filter(none);
    EXPECT_EQ(uitest::RowCount(list), 5);

    // Folder and masks with removal: a row matching two patterns goes once, its neighbour stays.
    FilterAnswer remove;
    remove.byFolder = true;
    remove.folder = L"temp";
    remove.byMask = true;
    remove.mask = L"*.tmp; a.*; *.bak";
    remove.action = IDC_FILTER_REMOVE;
    // A row must meet both criteria: c.txt is in Temp but fits no mask, and d.tmp fits a mask but
    // lies outside Temp, so only a.tmp and b.bak go.
    Filter(remove);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::wstring>{L"c.txt", L"d.tmp", L"e.doc"}));
    // Removal keeps the marks of the rows left: c.txt and e.doc were checked and d.tmp was not, so
    // the counter stays 2.
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(TotalCount(), L"3");
    EXPECT_EQ(CheckedCount(), L"2");

    // All except the chosen rows.
    FilterAnswer keep;
    keep.byMask = true;
    keep.mask = L"*.doc";
    keep.action = IDC_FILTER_REMOVE_ALL_EXCEPT;
    // e.doc is the only row matching *.doc and it was checked, so the total and the counter are
    // both 1.
    Filter(keep);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::wstring>{L"e.doc"}));
    EXPECT_EQ(TotalCount(), L"1");
    EXPECT_EQ(CheckedCount(), L"1");
}

TEST_F(MarkingCommandsTest, ChoosingAFolderKeepsTheTypedMask) {
    uitest::TempFolder chosen;
    // Both rows fit *.log, but only x.log lies in the folder chosen below.
    AddFiles({chosen.Utf8() + "\\x.log", "C:\\Data\\y.log"});
    bool answered = false;
    std::wstring folderText, maskText;
    uitest::AnswerNextDialog(
        [&](HWND filter) {
            SetCheck(filter, IDC_FILTER_BY_MASK, true);
            SetDlgItemTextW(filter, IDC_FILTER_MASK, L"*.log");
            // The mask is typed before browsing, so the test sees whether browsing leaves it
            // alone.
            SetCheck(filter, IDC_FILTER_BY_FOLDER, true);
            // Registered before the Browse click so that the folder dialog the click opens is
            // answered. That dialog may be owned by the main window or by the filter dialog.
            uitest::AnswerNextDialog(
                [&](HWND folders) {
                    SetDlgItemTextW(folders, IDC_FOLDER_COMBO, chosen.Path().wstring().c_str());
                    uitest::ClickButton(folders, IDOK);
                },
                {window_->Handle(), filter});
            uitest::ClickButton(filter, IDC_FILTER_BROWSE);
            // Read after the folder dialog has closed: the field holds the chosen path exactly,
            // with no trailing backslash.
            folderText = uitest::ItemText(filter, IDC_FILTER_FOLDER);
            maskText = uitest::ItemText(filter, IDC_FILTER_MASK);
            uitest::ClickButton(filter, IDOK);
            answered = true;
        },
        {window_->Handle()});
    ASSERT_TRUE(Run(MaskPage(), IDC_RESULTS_FILTER));
    ASSERT_TRUE(answered);
    EXPECT_EQ(folderText, chosen.Path().wstring());
    EXPECT_EQ(maskText, L"*.log");
    // Both criteria apply with the preset Check action, so only x.log is checked.
    EXPECT_EQ(Checks(Files().Handle()), (std::vector<bool>{true, false}));
    // The folder joined the recently chosen folders of the settings.
    ASSERT_FALSE(settings_.commonFolders.empty());
    EXPECT_EQ(settings_.commonFolders.front(), chosen.Utf8());
}

TEST_F(MarkingCommandsTest, PageButtonsAndMenuCommandsReachTheMarking) {
    AddFiles({"C:\\Temp\\a.tmp", "C:\\Data\\b.tmp", "C:\\Data\\c.txt"});
    HWND page = MaskPage().Handle();
    HWND list = Files().Handle();
    // The page's buttons lead to the same marking as Run, without the test calling the handler
    // itself.
    uitest::ClickButton(page, IDC_RESULTS_CHECK_ALL);
    EXPECT_EQ(Checks(list), std::vector<bool>(3, true));
    uitest::ClickButton(page, IDC_RESULTS_INVERT);
    EXPECT_EQ(Checks(list), std::vector<bool>(3, false));
    Select(list, {1});
    uitest::ClickButton(page, IDC_RESULTS_CHECK);
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, true, false}));
    uitest::ClickButton(page, IDC_RESULTS_CLEAR);
    EXPECT_EQ(CheckedCount(), L"0");

    bool answered = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            SetCheck(dialog, IDC_FILTER_BY_MASK, true);
            uitest::ClickButton(dialog, IDOK);
            answered = true;
        },
        {window_->Handle()});
    // The row selected proposes its mask, *.tmp.
    uitest::ClickButton(page, IDC_RESULTS_FILTER);
    ASSERT_TRUE(answered);
    // Row 1 is still selected from before, so its *.tmp proposal checks a.tmp and b.tmp but not
    // c.txt.
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, false}));
    uitest::ClickButton(page, IDC_RESULTS_CLEAR_ALL);
    EXPECT_EQ(CheckedCount(), L"0");

    // The context menu of the duplicates list sends its command through the list.
    CDuplicatesList& duplicates = Duplicates();
    for (int i = 0; i < 3; ++i)
        duplicates.AddPathInGroup("C:\\d\\f" + std::to_string(i) + ".dat", FILE_ATTRIBUTE_ARCHIVE,
                                  4, 5, 0, 0);
    // In the single group of three, the first row stays unchecked and the other two are checked.
    ASSERT_TRUE(duplicates.OnCommand(ID_ROW_CHECK_ALL_BUT_FIRST));
    EXPECT_EQ(Checks(duplicates.Handle()), (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace tw
