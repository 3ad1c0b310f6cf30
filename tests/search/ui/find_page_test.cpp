// The find page of the main window: "Новый Поиск", the find dialog and the rows of a find search.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/list_probe.h"
#include "search/ui/find_page.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// Opens the main window with saving the last search turned off and switches to the find tab. It
// then writes four files into the fixture's temporary tree, three of them ending in .txt in either
// case.
class FindPageTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = false;
        Open();
        // Page returns a base pointer, so the setup fails if the find tab holds any other page
        // type.
        page_ = dynamic_cast<CFindPage*>(window_->Page(Tab::kFind));
        ASSERT_NE(page_, nullptr);
        window_->SelectTab(Tab::kFind);

        uitest::WriteBytes(tree_.Path() / "notes.txt", "first");
        uitest::WriteBytes(tree_.Path() / "inner" / "more notes.txt", "second text");
        uitest::WriteBytes(tree_.Path() / "inner" / "picture.bmp", "not a text");
        uitest::WriteBytes(tree_.Path() / "deep" / "er" / "list.TXT", "third");
    }

    HWND ListControl() const { return page_->GetList().Handle(); }
    // The names are sorted because the order rows arrive in is not what these tests check.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names = uitest::ColumnTexts(ListControl(), 0);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Presses "Новый Поиск" and fills the find dialog; waits for the search to end.
    void NewSearch(const std::wstring& where, const std::wstring& name) {
        // The dialog answer is registered before the click that opens the dialog.
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                SetDlgItemTextW(dialog, IDC_FIND_WHERE, where.c_str());
                SetDlgItemTextW(dialog, IDC_FIND_NAME, name.c_str());
                uitest::ClickButton(dialog, IDOK);
            },
            {window_->Handle()});
        // Counting completed searches before the click lets the wait tell this search's end from
        // an earlier one. The short pump afterwards gives the page time to show the rows.
        const int before = page_->CompletedSearches();
        uitest::ClickButton(page_->Handle(), IDC_FIND_NEW_SEARCH);
        ASSERT_TRUE(uitest::PumpUntil([&] { return page_->CompletedSearches() > before; }, 10000));
        uitest::Pump(100);
    }

    CFindPage* page_ = nullptr;
};

TEST_F(FindPageTest, NewSearchFillsThePageAndKeepsItsCriteriaForTheNextDialog) {
    EXPECT_EQ(uitest::ItemText(page_->Handle(), IDC_FIND_NEW_SEARCH), L"Новый Поиск");
    // *.txt also matches list.TXT, while picture.bmp is left out.
    NewSearch(Widen(tree_.Utf8()), L"*.txt");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"list.TXT", L"more notes.txt", L"notes.txt"}));
    EXPECT_EQ(uitest::ItemText(page_->Handle(), IDC_RESULTS_TOTAL_COUNT), L"3");
    EXPECT_TRUE(page_->Criteria().nameActive);
    EXPECT_EQ(page_->Criteria().nameMask, "*.txt");
    // No statistics window after a find search.
    EXPECT_EQ(uitest::FindDialog(L"Статистика"), nullptr);

    // The next dialog opens with the criteria of the last; a new search replaces the rows.
    std::wstring shownName;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            // The name is read before it is changed, to show the dialog opened with the last
            // search's name.
            shownName = uitest::ItemText(dialog, IDC_FIND_NAME);
            SetDlgItemTextW(dialog, IDC_FIND_NAME, L"*.bmp");
            uitest::ClickButton(dialog, IDOK);
        },
        {window_->Handle()});
    const int before = page_->CompletedSearches();
    uitest::ClickButton(page_->Handle(), IDC_FIND_NEW_SEARCH);
    ASSERT_TRUE(uitest::PumpUntil([&] { return page_->CompletedSearches() > before; }, 10000));
    uitest::Pump(100);
    EXPECT_EQ(shownName, L"*.txt");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"picture.bmp"}));
}

TEST_F(FindPageTest, CancelInTheFindDialogStartsNothing) {
    uitest::AnswerNextDialog([](HWND dialog) { uitest::ClickButton(dialog, IDCANCEL); },
                             {window_->Handle()});
    uitest::ClickButton(page_->Handle(), IDC_FIND_NEW_SEARCH);
    uitest::Pump(200);
    // Nothing ran: no completed search, none running, and an empty list.
    EXPECT_EQ(page_->CompletedSearches(), 0);
    EXPECT_FALSE(page_->Running());
    EXPECT_EQ(uitest::RowCount(ListControl()), 0);
}

// Pictures for people: the find page with results, the find dialog and the columns dialog.
TEST_F(FindPageTest, DISABLED_Screenshots) {
    // The window size is fixed so the saved pictures come out the same size every time.
    SetWindowPos(window_->Handle(), nullptr, 0, 0, 900, 560, SWP_NOMOVE | SWP_NOZORDER);
    NewSearch(Widen(tree_.Utf8()), L"*.txt;*.bmp");
    uitest::Pump(300);
    uitest::SaveScreenshot(window_->Handle(), "find-page");

    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            // The dialog is filled only for the picture and then cancelled, so no search runs and
            // these paths need not exist.
            SetDlgItemTextW(dialog, IDC_FIND_WHERE, L"C:\\Users;D:\\Work");
            SetDlgItemTextW(dialog, IDC_FIND_NAME, L"*.doc;*.xls");
            uitest::ClickButton(dialog, IDC_FIND_LAST_DAYS);
            uitest::ClickButton(dialog, IDC_FIND_GREATER);
            uitest::Pump(200);
            uitest::SaveScreenshot(dialog, "find-dialog");
            uitest::ClickButton(dialog, IDCANCEL);
        },
        {window_->Handle()});
    uitest::ClickButton(page_->Handle(), IDC_FIND_NEW_SEARCH);

    // The save dialog is answered first. Inside that answer, the columns dialog answer is queued
    // with the save dialog among the windows it may belong to, so it is ready when OK is pressed.
    uitest::AnswerNextDialog(
        [&](HWND save) {
            uitest::AnswerNextDialog(
                [&](HWND columns) {
                    ListView_SetCheckState(GetDlgItem(columns, IDC_COLUMNS_LIST), 1, FALSE);
                    uitest::Pump(200);
                    uitest::SaveScreenshot(columns, "columns-dialog");
                    SendMessageW(columns, WM_COMMAND, IDCANCEL, 0);
                },
                {window_->Handle(), save});
            // The target file name is typed into two controls of the save dialog, found by their
            // identifiers.
            SetWindowTextW(GetDlgItem(save, 0x47c), Widen(tree_.Utf8() + "\\shot.txt").c_str());
            SetWindowTextW(GetDlgItem(save, 0x480), Widen(tree_.Utf8() + "\\shot.txt").c_str());
            uitest::ClickButton(save, IDOK);
        },
        {window_->Handle()});
    // Sends the row command straight to the list, which opens the save dialog answered above.
    page_->GetList().OnCommand(ID_ROW_SAVE_TO_FILE);
    uitest::Pump(300);
}

}  // namespace
}  // namespace tw
