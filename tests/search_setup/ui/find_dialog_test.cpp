// The find dialog from its real template: which controls are enabled, the two "..." buttons and
// what OK keeps.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "base/split_list.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "search_setup/ui/find_dialog.h"
#include "search_setup/ui/tree_reading.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// FindDialogTest builds a CFindDlg on the real file system, with its file chooser replaced by a
// lambda that returns chosenFile_. Each test opens the dialog through Open and may leave it
// unopened, and TearDown destroys it only if it was made.
class FindDialogTest : public testing::Test {
  protected:
    void Open(const FindCriteria& criteria = {}) {
        // The criteria passed here are what the dialog shows on opening. Default criteria give the
        // all-off state checked in NoDateChoiceLeavesEveryDateControlGreyAndTheDateFilterOut.
        dialog_ = std::make_unique<CFindDlg>(SystemFileSystem(), criteria);
        // The lambda reads chosenFile_ when the browse button is clicked, not when Open runs, so a
        // test can set or reset it between clicks. An empty optional plays the part of a cancelled
        // choice.
        dialog_->SetFileChooser([this](HWND) { return chosenFile_; });
        // ASSERT_TRUE inside a void helper returns only from Open, not from the test that called
        // it.
        ASSERT_TRUE(dialog_->Create(nullptr));
        ShowWindow(dialog_->Handle(), SW_SHOW);
    }
    // The null check covers tests that fail before Open has set dialog_.
    void TearDown() override {
        if (dialog_)
            dialog_->Destroy();
    }
    HWND Dialog() const { return dialog_->Handle(); }
    // IsWindowEnabled returns a BOOL, and the comparison turns any non-zero value into true.
    bool Enabled(int id) const { return IsWindowEnabled(dialog_->Item(id)) != FALSE; }
    // Only BST_CHECKED counts as ticked; an indeterminate box reads as unticked here.
    bool Ticked(int id) const { return IsDlgButtonChecked(Dialog(), id) == BST_CHECKED; }
    void Click(int id) { uitest::ClickButton(Dialog(), id); }
    // The enabled state of the date and size controls, in a fixed order.
    std::vector<bool> DateState() const {
        // Index order: months edit, months spin, days edit, days spin, from, to. The expected
        // vectors in the tests are indexed by this order.
        return {Enabled(IDC_FIND_MONTHS),    Enabled(IDC_FIND_MONTHS_SPIN), Enabled(IDC_FIND_DAYS),
                Enabled(IDC_FIND_DAYS_SPIN), Enabled(IDC_FIND_FROM),        Enabled(IDC_FIND_TO)};
    }
    std::vector<bool> SizeState() const {
        // Index order: greater box, greater value, less box, less value, size unit. The two boxes
        // and the unit combo stay enabled unless Copies of is ticked; each value field follows its
        // own box.
        return {Enabled(IDC_FIND_GREATER), Enabled(IDC_FIND_GREATER_VALUE), Enabled(IDC_FIND_LESS),
                Enabled(IDC_FIND_LESS_VALUE), Enabled(IDC_FIND_SIZE_UNIT)};
    }
    // Folder appends a trailing backslash, the same form the folder dialog puts into the where
    // list, so the paths compare equal.
    std::string Folder(const std::string& name) const { return root_.Utf8() + "\\" + name + "\\"; }

    uitest::TempFolder root_;
    std::unique_ptr<CFindDlg> dialog_;
    // chosenFile_ holds what the stubbed chooser returns; while it is empty, a browse click acts
    // as a cancelled choice.
    std::optional<std::string> chosenFile_;
};

// Starting from criteria with lastDays = true, days = 7 and useLessThan = true with lessThan = 5:
// only the days pair and the less value start enabled, and each radio or box click then moves the
// enabled set.
TEST_F(FindDialogTest, DateAndSizeControlsFollowTheirRadiosAndBoxes) {
    FindCriteria criteria;
    criteria.lastDays = true;
    criteria.days = 7;
    criteria.useLessThan = true;
    criteria.lessThan = 5;
    Open(criteria);
    EXPECT_EQ(uitest::ItemText(Dialog(), IDC_FIND_DAYS), L"7");
    // Positions 2 and 3 are the days edit and its spin, which lastDays selects.
    EXPECT_EQ(DateState(), (std::vector<bool>{false, false, true, true, false, false}));
    // The greater value is greyed because useGreaterThan was left false, while the greater box
    // itself stays clickable.
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, false, true, true, true}));

    Click(IDC_FIND_LAST_MONTHS);
    EXPECT_EQ(DateState(), (std::vector<bool>{true, true, false, false, false, false}));
    Click(IDC_FIND_RANGE);
    EXPECT_EQ(DateState(), (std::vector<bool>{false, false, false, false, true, true}));
    Click(IDC_FIND_GREATER);
    // Clicking the greater box ticks it, so its value field (position 1) becomes enabled.
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, true, true, true, true}));
    Click(IDC_FIND_LESS);
    // The less box was ticked from the criteria, so this click unticks it and greys only its value
    // field (position 3).
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, true, true, false, true}));

    // Copies of a file: every size control is greyed, and comes back as it was.
    Click(IDC_FIND_COPIES_OF);
    // With Copies of ticked, all five size controls are greyed, boxes and unit included.
    EXPECT_EQ(SizeState(), (std::vector<bool>{false, false, false, false, false}));
    Click(IDC_FIND_COPIES_OF);
    // Unticking restores {true, true, true, false, true}, the state from before the tick, not the
    // defaults. The greater tick and the less untick made earlier both survive.
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, true, true, false, true}));

    // The spin ranges: months 0 to 12, days 0 to 30.
    int lower = -1, upper = -1;
    // UDM_GETRANGE32 writes the lower bound through wParam and the upper bound through lParam.
    SendDlgItemMessageW(Dialog(), IDC_FIND_MONTHS_SPIN, UDM_GETRANGE32,
                        reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 12);
    SendDlgItemMessageW(Dialog(), IDC_FIND_DAYS_SPIN, UDM_GETRANGE32,
                        reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    // Only the upper bound of the days spin is checked; the lower value read is not asserted.
    EXPECT_EQ(upper, 30);
}

TEST_F(FindDialogTest, NoDateChoiceLeavesEveryDateControlGreyAndTheDateFilterOut) {
    Open();
    // With no date radio chosen, all six date controls are greyed.
    EXPECT_EQ(DateState(), (std::vector<bool>(6, false)));
    // The size boxes and the unit combo are enabled, but both value fields are greyed because
    // neither box is ticked.
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, false, true, false, true}));
    Click(IDOK);
    // OK with no date choice leaves dateActive false, so the search applies no date filter.
    EXPECT_FALSE(dialog_->Criteria().dateActive);
}

TEST_F(FindDialogTest, ChoosingAFileTicksCopiesOfAndClearingThePathUnticksIt) {
    Open();
    chosenFile_ = "C:\\data\\report.doc";
    Click(IDC_FIND_COPIES_BROWSE);
    // The stubbed chooser's path is copied into the path field as is.
    EXPECT_EQ(uitest::ItemText(Dialog(), IDC_FIND_COPIES_PATH), L"C:\\data\\report.doc");
    // Choosing a file also ticks Copies of, which greys every size control, as the next check
    // shows.
    EXPECT_TRUE(Ticked(IDC_FIND_COPIES_OF));
    EXPECT_EQ(SizeState(), (std::vector<bool>(5, false)));

    // SetDlgItemTextW sends WM_SETTEXT, and the edit control answers with EN_CHANGE. The dialog
    // reacts to that notification, so emptying the text unticks the box.
    SetDlgItemTextW(Dialog(), IDC_FIND_COPIES_PATH, L"");
    EXPECT_FALSE(Ticked(IDC_FIND_COPIES_OF));
    EXPECT_EQ(SizeState(), (std::vector<bool>{true, false, true, false, true}));

    // A cancelled choice changes nothing.
    chosenFile_.reset();
    // With chosenFile_ reset, the chooser returns nullopt: the path stays empty and the box stays
    // unticked.
    Click(IDC_FIND_COPIES_BROWSE);
    EXPECT_FALSE(Ticked(IDC_FIND_COPIES_OF));
    EXPECT_EQ(uitest::ItemText(Dialog(), IDC_FIND_COPIES_PATH), L"");
}

TEST_F(FindDialogTest, LimitsGivenTheWrongWayRoundAreStoredInOrder) {
    Open();
    // Both boxes start unticked in default criteria, so these two clicks tick them and enable
    // their value fields for SetDlgItemInt.
    Click(IDC_FIND_GREATER);
    Click(IDC_FIND_LESS);
    // Greater than 20 and less than 10 describe an empty range. On OK the dialog swaps them,
    // storing greaterThan = 10 and lessThan = 20.
    SetDlgItemInt(Dialog(), IDC_FIND_GREATER_VALUE, 20, FALSE);
    SetDlgItemInt(Dialog(), IDC_FIND_LESS_VALUE, 10, FALSE);
    // sizeUnit keeps the combo's selection index, so index 1 comes back as 1.
    SendDlgItemMessageW(Dialog(), IDC_FIND_SIZE_UNIT, CB_SETCURSEL, 1, 0);  // "КБ"
    SetDlgItemTextW(Dialog(), IDC_FIND_NAME, L"*.log");
    Click(IDOK);
    const FindCriteria& criteria = dialog_->Criteria();
    EXPECT_EQ(criteria.greaterThan, 10);
    EXPECT_EQ(criteria.lessThan, 20);
    EXPECT_TRUE(criteria.useGreaterThan && criteria.useLessThan);
    EXPECT_EQ(criteria.sizeUnit, 1);
    EXPECT_EQ(criteria.nameMask, "*.log");
    EXPECT_TRUE(criteria.sizeActive && criteria.nameActive);
    // Copies of was never ticked, so duplicateActive stays false; no date radio was picked, so
    // dateActive stays false.
    EXPECT_FALSE(criteria.duplicateActive || criteria.dateActive);
}

// Only A, B and C exist under the temporary root, so the folder tree can show them and nothing
// else in the where list.
TEST_F(FindDialogTest, FolderButtonGivesTheTickedFoldersAndKeepsWhatTheTreeCannotShow) {
    for (const char* name : {"A", "B", "C"})
        std::filesystem::create_directories(root_.Path() / name);
    FindCriteria criteria;
    // A network share and a drive that is not there: the tree shows neither.
    criteria.where = Folder("A") + ";\\\\server\\share\\;Q:\\absent\\";
    Open(criteria);
    // The handler answers the folder dialog that the browse click opens. It ticks B in that
    // dialog's tree, with A already ticked from the where list, and then presses OK.
    uitest::AnswerNextDialog(
        [this](HWND folders) {
            HWND tree = GetDlgItem(folders, IDC_FOLDER_TREE);
            uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("B")));
            uitest::ClickButton(folders, IDOK);
        },
        {Dialog()});
    Click(IDC_FIND_WHERE_BROWSE);
    // Narrow turns the UTF-16 field text into UTF-8 so that SplitList can split it.
    const std::string where = Narrow(uitest::ItemText(Dialog(), IDC_FIND_WHERE));
    EXPECT_NE(where.back(), ';') << where;
    // The result keeps the ticked A and B and also carries over the two entries the tree could not
    // show; they are not dropped.
    EXPECT_TRUE(uitest::SamePaths(
        SplitList(where), {Folder("A"), Folder("B"), "\\\\server\\share\\", "Q:\\absent\\"}))
        << where;

    // Only what is ticked now: "A;B" with nothing after the last folder.
    SetDlgItemTextW(Dialog(), IDC_FIND_WHERE, Widen(Folder("C")).c_str());
    // The where list now holds only C, so C starts ticked in the folder dialog. The clicks untick
    // C and tick A and B.
    uitest::AnswerNextDialog(
        [this](HWND folders) {
            HWND tree = GetDlgItem(folders, IDC_FOLDER_TREE);
            uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("C")));
            uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("A")));
            uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("B")));
            uitest::ClickButton(folders, IDOK);
        },
        {Dialog()});
    Click(IDC_FIND_WHERE_BROWSE);
    const std::string two = Narrow(uitest::ItemText(Dialog(), IDC_FIND_WHERE));
    // Exactly one ';' means two entries with no separator after the last one.
    ASSERT_EQ(std::count(two.begin(), two.end(), ';'), 1) << two;
    EXPECT_TRUE(uitest::SamePaths(SplitList(two), {Folder("A"), Folder("B")})) << two;
    EXPECT_NE(two.back(), ';');
}

}  // namespace
}  // namespace tw
