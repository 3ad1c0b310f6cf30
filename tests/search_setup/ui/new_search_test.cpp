// New search from end to end: the main window started with -auto on a temporary tree, the
// search-parameters dialog with that folder ticked, the search and its statistics; and Cancel.
#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

#include "resource.h"
#include "search_setup/ui/tree_reading.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

class NewSearchTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = true;
        settings_.date.windowKind = 1;  // the last 0 days: nothing is old enough to be listed
        settings_.date.days = 0;
    }
};

TEST_F(NewSearchTest, AutoStartOpensTheDialogWithTheFolderTickedAndOkRunsTheSearch) {
    uitest::WriteBytes(tree_.Path() / "a.tmp", "scratch");
    uitest::WriteBytes(tree_.Path() / "sub" / "b.bak", "old copy");
    uitest::WriteBytes(tree_.Path() / "one.dat1", std::string(3000, 'x'));
    uitest::WriteBytes(tree_.Path() / "sub" / "two.dat1", std::string(3000, 'x'));
    uitest::WriteBytes(tree_.Path() / "unique.txt", "nothing like it");
    settings_.lastSearch.folders = {"C:\\Earlier\\"};  // not restored in auto mode

    std::vector<std::string> ticked;
    std::vector<UINT> boxes;
    std::optional<std::wstring> identical, byMask, total;
    int dialogs = 0;
    // The dialog opens once the window's start-up has finished, that is when messages flow.
    Open("Tidewrack.exe -auto \"" + tree_.Utf8() + ";\"");
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            ++dialogs;
            ticked = uitest::TickedItems(GetDlgItem(dialog, IDC_PARAMS_FOLDERS));
            for (int id : {IDC_PARAMS_DUPLICATES, IDC_PARAMS_BY_SIZE, IDC_PARAMS_BY_DATE,
                           IDC_PARAMS_BY_MASK})
                boxes.push_back(IsDlgButtonChecked(dialog, id));
            CheckDlgButton(dialog, IDC_PARAMS_BY_SIZE, BST_UNCHECKED);
            // The statistics come after the search that OK starts.
            uitest::AnswerNextDialog(
                [&](HWND statistics) {
                    ++dialogs;
                    identical = uitest::ItemText(statistics, IDC_STAT_IDENTICAL);
                    byMask = uitest::ItemText(statistics, IDC_STAT_MASK);
                    total = uitest::ItemText(statistics, IDC_STAT_TOTAL);
                    uitest::ClickButton(statistics, IDOK);
                },
                Own());
            uitest::ClickButton(dialog, IDOK);
        },
        Own());
    ASSERT_TRUE(uitest::PumpUntil([&] { return total.has_value(); }, 20000));
    EXPECT_EQ(dialogs, 2);

    EXPECT_TRUE(uitest::SamePaths(ticked, {tree_.Utf8()}));
    // The four kinds come preset from the last search (all on in fresh settings).
    EXPECT_EQ(boxes, (std::vector<UINT>(4, BST_CHECKED)));
    EXPECT_EQ(byMask->substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(identical->substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(*total, L"5 Файлов");

    // The request and the last search hold what the dialog gave.
    const SearchRequest& request = window_->Request();
    EXPECT_TRUE(uitest::SamePaths(request.folders, {tree_.Utf8()}));
    EXPECT_TRUE(request.findDuplicates && request.findByMask && request.findByDate);
    EXPECT_FALSE(request.findBySize);
    EXPECT_EQ(settings_.lastSearch.folders, request.folders);
    EXPECT_FALSE(settings_.lastSearch.findBySize);
    EXPECT_TRUE(settings_.lastSearch.findDuplicates);
}

TEST_F(NewSearchTest, CancelLeavesTheFoldersAndFlagsAndStartsNoSearch) {
    std::filesystem::create_directories(tree_.Path() / "inside");
    settings_.lastSearch = {};
    settings_.lastSearch.findByMask = true;
    Open("Tidewrack.exe");
    window_->Request().folders = {tree_.Utf8() + "\\"};

    bool answered = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            answered = true;
            // Changes made in the dialog are dropped with Cancel.
            HWND tree = GetDlgItem(dialog, IDC_PARAMS_FOLDERS);
            EXPECT_TRUE(uitest::SamePaths(uitest::TickedItems(tree), {tree_.Utf8()}));
            CheckDlgButton(dialog, IDC_PARAMS_DUPLICATES, BST_CHECKED);
            uitest::ClickButton(dialog, IDCANCEL);
        },
        Own());
    SendMessageW(window_->Handle(), WM_COMMAND, ID_NEW_SEARCH, 0);
    EXPECT_TRUE(answered);

    // No search: no progress window, and no statistics dialog follows.
    int later = 0;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            ++later;
            uitest::ClickButton(dialog, IDOK);
        },
        Own());
    uitest::Pump(500);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    const SearchRequest& request = window_->Request();
    EXPECT_EQ(request.folders, std::vector<std::string>{tree_.Utf8() + "\\"});
    EXPECT_FALSE(request.findDuplicates || request.findByMask || request.findByDate ||
                 request.findBySize);
    EXPECT_TRUE(settings_.lastSearch.folders.empty());
    EXPECT_TRUE(settings_.lastSearch.findByMask);
    EXPECT_FALSE(settings_.lastSearch.findDuplicates);
}

}  // namespace
}  // namespace tw
