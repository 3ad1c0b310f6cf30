// The folder-selection dialog and the folder list box on temporary folders on drive C:.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "search_setup/ui/folder_dialog.h"
#include "search_setup/ui/folder_list_box.h"
#include "search_setup/ui/tree_reading.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// The texts of every child window of a dialog (a message box's text among them).
std::wstring AllTexts(HWND dialog) {
    // AllTexts adds one line per window. EnumChildWindows walks every descendant, not only direct
    // children. The capture-less lambda converts to WNDENUMPROC, and returning TRUE keeps the walk
    // going.
    std::wstring texts;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM parameter) {
            *reinterpret_cast<std::wstring*>(parameter) += uitest::WindowText(child) + L"\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// FolderDialogTest keeps recent_ in the fixture and hands it to each CFolderDlg, so choices made
// in one dialog carry over to the next one opened in the same test.
class FolderDialogTest : public testing::Test {
  protected:
    void Open(const std::string& path = {}) {
        dialog_ = std::make_unique<CFolderDlg>(SystemFileSystem(), recent_);
        // SetPath runs before Create so that the dialog shows and selects that folder when it
        // starts, as the first test checks.
        dialog_->SetPath(path);
        ASSERT_TRUE(dialog_->Create(nullptr));
        ShowWindow(dialog_->Handle(), SW_SHOW);
    }
    void TearDown() override {
        if (dialog_)
            dialog_->Destroy();
    }
    std::string Folder(const std::string& relative) const {
        return root_.Utf8() + "\\" + relative + "\\";
    }
    void Type(const std::string& path) {
        // The text is written into the combo's edit part, as if typed; OK then reads it from
        // there.
        SetDlgItemTextW(dialog_->Handle(), IDC_FOLDER_COMBO, Widen(path).c_str());
    }
    // Presses OK; the message boxes it raises are answered in turn with `answers`, and their
    // texts kept.
    void PressOk(std::vector<int> answers = {}) {
        // The handlers are registered before the click, so they are already waiting when the first
        // message box opens.
        AnswerBoxes(std::move(answers));
        uitest::ClickButton(dialog_->Handle(), IDOK);
    }
    // AnswerBoxes chains the answers: each handler registers the rest of the list before clicking
    // its own answer, so a box raised by that answer is answered too. With {IDYES, IDOK}, the
    // create prompt gets Yes and the error box that follows gets OK. An empty list registers
    // nothing.
    void AnswerBoxes(std::vector<int> answers) {
        if (answers.empty())
            return;
        uitest::AnswerNextDialog(
            [this, answers](HWND box) {
                // Each box's text is appended, so boxTexts_ holds every box raised by one OK
                // press, in order.
                boxTexts_ += AllTexts(box);
                AnswerBoxes({answers.begin() + 1, answers.end()});
                // The answer is the id of a message-box button, such as IDYES, IDNO or IDOK.
                uitest::ClickButton(box, answers.front());
            },
            {dialog_->Handle()});
    }
    std::vector<std::wstring> ComboEntries() const {
        HWND combo = dialog_->Item(IDC_FOLDER_COMBO);
        std::vector<std::wstring> entries;
        // CB_GETCOUNT returns CB_ERR (-1) on failure, in which case the loop does not run.
        const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // The buffer holds MAX_PATH * 2 wide characters; each entry is read into a zeroed
            // buffer.
            wchar_t text[MAX_PATH * 2] = L"";
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }

    uitest::TempFolder root_;
    std::vector<std::string> recent_;
    std::unique_ptr<CFolderDlg> dialog_;
    std::wstring boxTexts_;
};

// Only Fresh is missing under the existing folder. Answering Yes creates it, ends the dialog with
// IDOK and stores the path with a trailing backslash.
TEST_F(FolderDialogTest, ChoosingAPathWhoseLastLevelIsMissingCreatesOnlyThatLevel) {
    std::filesystem::create_directories(root_.Path() / "Existing");
    Open(Folder("Existing"));
    // The given folder is selected and shown.
    EXPECT_TRUE(uitest::SamePath(Narrow(uitest::ItemText(dialog_->Handle(), IDC_FOLDER_COMBO)),
                                 Folder("Existing")));
    Type(root_.Utf8() + "\\Existing\\Fresh");
    PressOk({IDYES});
    EXPECT_NE(boxTexts_.find(L"Selected directory does not exist!\nDo you want create it?"),
              std::wstring::npos);
    EXPECT_EQ(dialog_->Result(), IDOK);
    EXPECT_TRUE(std::filesystem::is_directory(root_.Path() / "Existing" / "Fresh"));
    EXPECT_EQ(dialog_->Path(), root_.Utf8() + "\\Existing\\Fresh\\");
    // The created folder becomes the only entry in the shared recent list.
    EXPECT_EQ(recent_, std::vector<std::string>{dialog_->Path()});
}

TEST_F(FolderDialogTest, LevelThatCannotBeCreatedIsReportedAndTheDialogStaysOpen) {
    // A file named taken blocks creating any folder below it.
    uitest::WriteBytes(root_.Path() / "taken", "a file where a folder should go");
    Open();
    Type(root_.Utf8() + "\\taken\\below");
    // Yes to the create prompt leads to the error box, which is answered OK.
    PressOk({IDYES, IDOK});
    // Pump lets the answered boxes finish before the dialog's handle is checked.
    uitest::Pump(100);
    ASSERT_NE(dialog_->Handle(), nullptr);
    EXPECT_NE(boxTexts_.find(L"Error occured while creating directory " +
                             Widen(root_.Utf8() + "\\taken\\below")),
              std::wstring::npos);
    // A failed creation adds nothing to the recent list.
    EXPECT_TRUE(recent_.empty());

    // Answering No keeps the missing path as it is, creates nothing, and closes.
    Type(root_.Utf8() + "\\never");
    // The dialog is still open from the failed attempt, so the same dialog takes the new path. No
    // ends it with the path unchanged and nothing created.
    PressOk({IDNO});
    EXPECT_EQ(dialog_->Result(), IDOK);
    EXPECT_EQ(dialog_->Path(), root_.Utf8() + "\\never\\");
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "never"));
}

TEST_F(FolderDialogTest, RecentListHoldsTheTwentyNewestChosenFolders) {
    // This makes 21 chosen folders, f1 to f21, each in a new dialog. The cap of 20 drops the
    // oldest, f1.
    for (int i = 1; i <= 21; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        const std::string folder = Folder(name);
        std::filesystem::create_directories(Widen(folder));
        Open();
        Type(folder);
        PressOk();
        ASSERT_EQ(dialog_->Result(), IDOK);
    }
    ASSERT_EQ(recent_.size(), 20u);
    EXPECT_EQ(recent_.front(), Folder("f21"));
    EXPECT_EQ(recent_.back(), Folder("f2"));

    // Choosing one of them again adds nothing; the next dialog offers them newest first.
    Open();
    // f5 is already in the list: the count stays 20 and the front is still f21, so f5 is not moved
    // up.
    Type(Folder("f5"));
    PressOk();
    Open();
    const std::vector<std::wstring> entries = ComboEntries();
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries.front(), Widen(Folder("f21")));
    EXPECT_EQ(entries.back(), Widen(Folder("f2")));

    // Picking an entry selects its folder in the tree.
    HWND combo = dialog_->Item(IDC_FOLDER_COMBO);
    // The entries run newest first (f21, f20, f19, f18), so index 3 is f18.
    SendMessageW(combo, CB_SETCURSEL, 3, 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification is sent by hand as a user's
    // pick would send it.
    SendMessageW(dialog_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    HWND tree = dialog_->Item(IDC_FOLDER_TREE);
    const auto selected =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    EXPECT_TRUE(uitest::SamePath(dialog_->Tree().PathOf(selected), Folder("f18")));
}

// SetFolderList before Create switches to check-box mode. Here a and c start ticked; clicking b
// ticks it and clicking c unticks it, which leaves a and b.
TEST_F(FolderDialogTest, CheckBoxModeHidesTheComboAndReturnsTheTickedFolders) {
    for (const char* folder : {"a", "b", "c"})
        std::filesystem::create_directories(root_.Path() / folder);
    dialog_ = std::make_unique<CFolderDlg>(SystemFileSystem(), recent_);
    dialog_->SetFolderList({Folder("a"), Folder("c")});
    ASSERT_TRUE(dialog_->Create(nullptr));
    EXPECT_FALSE(IsWindowVisible(dialog_->Item(IDC_FOLDER_COMBO)));
    HWND tree = dialog_->Item(IDC_FOLDER_TREE);
    uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("b")));
    uitest::ClickCheckBox(tree, uitest::FindTreeItem(tree, Folder("c")));
    PressOk();
    EXPECT_TRUE(uitest::SamePaths(dialog_->FolderList(), {Folder("a"), Folder("b")}));
    // In check-box mode the recent list is left untouched.
    EXPECT_TRUE(recent_.empty());
}

// FolderListBoxTest reuses root_, recent_ and Folder from FolderDialogTest. It drives a
// CFolderListBox attached to a sorted notify list box, whose menu commands each open a folder
// dialog.
class FolderListBoxTest : public FolderDialogTest {
  protected:
    void SetUp() override {
        host_ = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | WS_VISIBLE | LBS_SORT | LBS_NOTIFY,
                                10, 10, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        // The list box shares recent_, so every folder chosen through its dialogs also lands in
        // the recent list.
        box_.Attach(host_, recent_, SystemFileSystem());
    }
    void TearDown() override { DestroyWindow(host_); }

    // Runs a menu command; the folder dialog it opens gets `path` and OK (or Cancel when empty).
    void Command(int id, const std::string& path) {
        // The handler is registered before the command is sent, so it meets the folder dialog that
        // the command opens.
        uitest::AnswerNextDialog([path](HWND dialog) {
            if (path.empty()) {
                uitest::ClickButton(dialog, IDCANCEL);
                return;
            }
            SetDlgItemTextW(dialog, IDC_FOLDER_COMBO, Widen(path).c_str());
            uitest::ClickButton(dialog, IDOK);
        });
        // lParam 0 makes the WM_COMMAND look like a menu command rather than a control
        // notification.
        SendMessageW(host_, WM_COMMAND, id, 0);
    }

    HWND host_ = nullptr;
    CFolderListBox box_;
};

TEST_F(FolderListBoxTest, AddChangeAndDeleteLinesThroughTheFolderDialog) {
    for (const char* folder : {"b", "a", "a\\inner", "c"})
        std::filesystem::create_directories(root_.Path() / folder);
    Command(ID_FOLDER_LIST_ADD, Folder("b"));
    Command(ID_FOLDER_LIST_ADD, Folder("a"));
    // LBS_SORT orders the lines, so a comes before b whatever order they were added in.
    EXPECT_EQ(box_.Folders(), (std::vector<std::string>{Folder("a"), Folder("b")}));  // sorted
    // A folder that a line already begins with is not added again; Cancel adds nothing.
    Command(ID_FOLDER_LIST_ADD, Folder("A"));
    Command(ID_FOLDER_LIST_ADD, "");
    EXPECT_EQ(box_.Folders().size(), 2u);

    // Index 1 is b; Change replaces the selected line with the newly chosen folder.
    SendMessageW(host_, LB_SETCURSEL, 1, 0);
    Command(ID_FOLDER_LIST_CHANGE, Folder("c"));
    EXPECT_EQ(box_.Folders(), (std::vector<std::string>{Folder("a"), Folder("c")}));
    SendMessageW(host_, LB_SETCURSEL, 0, 0);
    // Delete removes the selected line (a) without opening any dialog.
    SendMessageW(host_, WM_COMMAND, ID_FOLDER_LIST_DELETE, 0);
    EXPECT_EQ(box_.Folders(), std::vector<std::string>{Folder("c")});
    // Every chosen folder went to the recent list.
    EXPECT_EQ(recent_.size(), 3u);
}

}  // namespace
}  // namespace tw
