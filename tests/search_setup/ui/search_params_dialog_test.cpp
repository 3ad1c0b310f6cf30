// The search-parameters dialog and its folder tree on a temporary tree on drive C:.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "search_setup/ui/search_params_dialog.h"
#include "search_setup/ui/tree_reading.h"
#include "support/scripted_file_system.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// SearchParamsDialogTest opens a CSearchParamsDialog from a request that has the given folders and
// only the duplicate and date flags set, so the other boxes start unticked. tree_ caches the
// folder tree control.
class SearchParamsDialogTest : public testing::Test {
  protected:
    // Opens the dialog modeless; OK and Cancel end it just as in the modal run.
    void Open(std::vector<std::string> folders) {
        SearchRequest request;
        request.folders = std::move(folders);
        request.findDuplicates = request.findByDate = true;
        dialog_ = std::make_unique<CSearchParamsDialog>(SystemFileSystem(), std::move(request));
        ASSERT_TRUE(dialog_->Create(nullptr));
        ShowWindow(dialog_->Handle(), SW_SHOW);
        // The tree control exists only after Create, so its handle is read here.
        tree_ = dialog_->Item(IDC_PARAMS_FOLDERS);
    }
    void TearDown() override {
        if (dialog_)
            dialog_->Destroy();
    }
    std::string Folder(const std::string& relative) const {
        return root_.Utf8() + "\\" + relative + "\\";
    }

    uitest::TempFolder root_;
    std::unique_ptr<CSearchParamsDialog> dialog_;
    HWND tree_ = nullptr;
};

// A ticked folder and a ticked folder below it cannot both stay ticked: ticking the subfolder
// removes the tick from its ancestor.
TEST_F(SearchParamsDialogTest, TickingAFolderThenItsSubfolderLeavesOnlyTheSubfolder) {
    for (const char* folder : {"Parent\\Child\\Deep", "Parent\\Other"})
        std::filesystem::create_directories(root_.Path() / folder);
    Open({});
    // Open the tree at the temporary folder and take away the tick that opening gave it.
    ASSERT_TRUE(dialog_->Tree().SelectPath(root_.Utf8()));
    HTREEITEM root = uitest::FindTreeItem(tree_, root_.Utf8());
    uitest::ClickCheckBox(tree_, root);
    ASSERT_TRUE(uitest::TickedItems(tree_).empty());
    // The root is expanded so that Parent exists as an item to find.
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));

    HTREEITEM parent = uitest::FindTreeItem(tree_, Folder("Parent"));
    ASSERT_NE(parent, nullptr);
    uitest::ClickCheckBox(tree_, parent);
    EXPECT_TRUE(uitest::IsTicked(tree_, parent));
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    HTREEITEM child = uitest::FindTreeItem(tree_, Folder("Parent\\Child"));
    ASSERT_NE(child, nullptr);
    // Only direct children are listed, in sorted order; Deep sits a level below.
    EXPECT_EQ(uitest::ChildTexts(tree_, parent), (std::vector<std::string>{"Child", "Other"}));

    // Ticking Child unticks its ancestor Parent, leaving Child as the only ticked item.
    uitest::ClickCheckBox(tree_, child);
    EXPECT_FALSE(uitest::IsTicked(tree_, parent));
    EXPECT_TRUE(uitest::IsTicked(tree_, child));

    uitest::ClickButton(dialog_->Handle(), IDOK);
    EXPECT_EQ(dialog_->Result(), IDOK);
    EXPECT_TRUE(uitest::SamePaths(dialog_->Folders(), {Folder("Parent\\Child")}));
    // The folders come back ending in a backslash.
    ASSERT_EQ(dialog_->Folders().size(), 1u);
    // Folders() ends each path in a backslash, so it has the same form as Folder().
    EXPECT_EQ(dialog_->Folders()[0].back(), '\\');
}

// Clicking an unticked folder ticks it and its open subfolders, and clicking it again unticks all
// of them.
TEST_F(SearchParamsDialogTest, ClickingATickedFolderUnticksItsOpenSubfolders) {
    for (const char* folder : {"Parent\\Child", "Parent\\Other"})
        std::filesystem::create_directories(root_.Path() / folder);
    // A folder in the request starts ticked in the tree.
    Open({Folder("Parent")});
    HTREEITEM parent = uitest::FindTreeItem(tree_, Folder("Parent"));
    ASSERT_TRUE(parent && uitest::IsTicked(tree_, parent));
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    HTREEITEM child = uitest::FindTreeItem(tree_, Folder("Parent\\Child"));
    uitest::ClickCheckBox(tree_, child);   // ticks the child, unticks the parent
    uitest::ClickCheckBox(tree_, parent);  // ticks the parent and both children
    // This gives three ticked items: Parent, Child and Other.
    EXPECT_EQ(uitest::TickedItems(tree_).size(), 3u);
    uitest::ClickCheckBox(tree_, parent);  // and unticks all three
    EXPECT_TRUE(uitest::TickedItems(tree_).empty());
    // The space key works on the selected folder like a click.
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    SetFocus(tree_);
    // The key messages are posted to the queue and then pumped, so the tree handles them as real
    // keystrokes. Space toggles the selected Child back on.
    PostMessageW(tree_, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(tree_, WM_KEYUP, VK_SPACE, 0);
    uitest::Pump(150);
    EXPECT_TRUE(uitest::SamePaths(uitest::TickedItems(tree_), {Folder("Parent\\Child")}));
}

TEST_F(SearchParamsDialogTest, FolderOnAMissingDriveIsNotTickedAndDoesNotStopTheOthers) {
    for (const char* folder : {"One", "Two"})
        std::filesystem::create_directories(root_.Path() / folder);
    // In GetLogicalDrives, bit 0 stands for A, so a clear bit (letter - 'A') marks an absent
    // drive. For example, Q is bit 16.
    const DWORD drives = GetLogicalDrives();
    char missing = 0;
    for (char letter = 'Q'; letter <= 'Y' && !missing; ++letter)
        if (!(drives & (1u << (letter - 'A'))))
            missing = letter;
    // The test cannot run if every letter from Q to Y is in use.
    ASSERT_NE(missing, 0);
    const std::string onMissingDrive = std::string(1, missing) + ":\\Nowhere\\";

    // Of the four entries, One exists; the missing drive and Gone are skipped; TWO matches the
    // folder Two regardless of case. The ticked set is One and Two, in their on-disk case.
    Open({Folder("One"), onMissingDrive, Folder("Gone"), root_.Utf8() + "\\TWO"});
    EXPECT_TRUE(uitest::SamePaths(uitest::TickedItems(tree_), {Folder("One"), Folder("Two")}));
    // The flags given are shown.
    EXPECT_EQ(IsDlgButtonChecked(dialog_->Handle(), IDC_PARAMS_DUPLICATES), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_->Handle(), IDC_PARAMS_BY_MASK), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_->Handle(), IDC_PARAMS_BY_DATE), BST_CHECKED);
    // The images option is hidden here.
    EXPECT_FALSE(IsWindowVisible(dialog_->Item(IDC_PARAMS_IMAGES)));

    // By size is ticked only in the dialog; OK carries it into the request, while by mask and
    // images stay off.
    CheckDlgButton(dialog_->Handle(), IDC_PARAMS_BY_SIZE, BST_CHECKED);
    uitest::ClickButton(dialog_->Handle(), IDOK);
    EXPECT_TRUE(uitest::SamePaths(dialog_->Folders(), {Folder("One"), Folder("Two")}));
    const SearchRequest& chosen = dialog_->Request();
    // The request's folder list is the same list that Folders() returns.
    EXPECT_EQ(chosen.folders, dialog_->Folders());
    EXPECT_TRUE(chosen.findDuplicates && chosen.findByDate && chosen.findBySize);
    EXPECT_FALSE(chosen.findByMask || chosen.findImages);
}

TEST_F(SearchParamsDialogTest, SelectPathOpensTheTreeDownToADeepFolderAndTicksIt) {
    for (const char* folder : {"a\\b\\c\\d", "a\\beta\\x", "a\\Alpha", "a\\gamma"})
        std::filesystem::create_directories(root_.Path() / folder);
    // Zfile.txt is a file and does not appear among a's children.
    uitest::WriteBytes(root_.Path() / "a" / "Zfile.txt", "a file is no folder");
    Open({});
    CFolderTree& tree = dialog_->Tree();
    // SelectPath matches names regardless of case, opens every level down to d, then ticks d and
    // selects it.
    ASSERT_TRUE(tree.SelectPath(Folder("A\\B\\C\\D")));  // case does not matter

    HTREEITEM deep = uitest::FindTreeItem(tree_, Folder("a\\b\\c\\d"));
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(uitest::IsTicked(tree_, deep));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)),
              deep);
    EXPECT_TRUE(uitest::SamePath(tree.PathOf(deep), Folder("a\\b\\c\\d")));
    // Every level above is open; the folders are sorted without regard to case; a folder
    // without sub-folders has no expand button.
    HTREEITEM a = uitest::FindTreeItem(tree_, Folder("a"));
    // TVM_GETITEMSTATE returns only the bits asked for in lParam, here TVIS_EXPANDED.
    EXPECT_TRUE(SendMessageW(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED) &
                TVIS_EXPANDED);
    // The sort ignores case: Alpha comes before b, and b comes before beta.
    EXPECT_EQ(uitest::ChildTexts(tree_, a),
              (std::vector<std::string>{"Alpha", "b", "beta", "gamma"}));
    // Alpha has no sub-folders, so it has no child item; beta has x and gets one.
    EXPECT_EQ(uitest::TreeChild(tree_, uitest::FindTreeItem(tree_, Folder("a\\Alpha"))), nullptr);
    EXPECT_NE(uitest::TreeChild(tree_, uitest::FindTreeItem(tree_, Folder("a\\beta"))), nullptr);
    EXPECT_EQ(uitest::TreeChild(tree_, deep), nullptr);

    // A path that leaves the tree stops at its last folder found, unticked.
    EXPECT_FALSE(tree.SelectPath(Folder("a\\b\\missing\\d")));
    HTREEITEM b = uitest::FindTreeItem(tree_, Folder("a\\b"));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)), b);
    EXPECT_FALSE(uitest::IsTicked(tree_, b));
}

// Resizing moves the controls by fixed rules: the tree grows with the window, OK and the by-mask
// box move down, Cancel moves right, and the minimum track size is 329 by 328.
TEST_F(SearchParamsDialogTest, GrowsWithItsTreeAndStopsAtItsSmallestSize) {
    Open({});
    auto placed = [this](int id) {
        RECT rc{};
        GetWindowRect(dialog_->Item(id), &rc);
        // The two POINTs of the RECT are mapped from screen to dialog client coordinates.
        MapWindowPoints(HWND_DESKTOP, dialog_->Handle(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const RECT treeBefore = placed(IDC_PARAMS_FOLDERS), okBefore = placed(IDOK);
    const RECT cancelBefore = placed(IDCANCEL), boxBefore = placed(IDC_PARAMS_BY_MASK);
    RECT window{};
    GetWindowRect(dialog_->Handle(), &window);
    // The window grows by 80 wide and 50 high while keeping its place and Z order.
    SetWindowPos(dialog_->Handle(), nullptr, 0, 0, window.right - window.left + 80,
                 window.bottom - window.top + 50, SWP_NOMOVE | SWP_NOZORDER);
    const RECT treeAfter = placed(IDC_PARAMS_FOLDERS), okAfter = placed(IDOK);
    const RECT cancelAfter = placed(IDCANCEL), boxAfter = placed(IDC_PARAMS_BY_MASK);
    EXPECT_EQ(treeAfter.right - treeBefore.right, 80);
    EXPECT_EQ(treeAfter.bottom - treeBefore.bottom, 50);
    EXPECT_EQ(okAfter.top - okBefore.top, 50);
    // OK moves down by 50 but keeps its left edge, while Cancel moves right by 80.
    EXPECT_EQ(okAfter.left, okBefore.left);
    EXPECT_EQ(boxAfter.top - boxBefore.top, 50);
    EXPECT_EQ(cancelAfter.left - cancelBefore.left, 80);

    MINMAXINFO info{};
    // WM_GETMINMAXINFO is sent directly so that the dialog fills ptMinTrackSize.
    SendMessageW(dialog_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 329);
    EXPECT_EQ(info.ptMinTrackSize.y, 328);
}

TEST_F(SearchParamsDialogTest, ParametersButtonOpensThePreferencesOverTheDialog) {
    Open({});
    HWND owner = nullptr;
    // The action records the owner window it receives in place of showing the preferences.
    dialog_->SetPreferencesAction([&](HWND window) { owner = window; });
    uitest::ClickButton(dialog_->Handle(), IDC_PARAMS_OPTIONS);
    EXPECT_EQ(owner, dialog_->Handle());
    EXPECT_NE(dialog_->Handle(), nullptr);  // the dialog stays open
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A bare tree-view control, as a page would hold one.
class FolderTreeTest : public testing::Test {
  protected:
    // FolderTreeTest uses a bare tree view that allows label editing, so the test can see Fill
    // clear that style.
    void SetUp() override {
        window_ = CreateWindowExW(0, WC_TREEVIEWW, L"",
                                  WS_POPUP | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                                      TVS_LINESATROOT | TVS_EDITLABELS,
                                  20, 20, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        // SetUp attaches the real file system; a test may attach again with another one before
        // Fill.
        tree_.Attach(window_, true, SystemFileSystem());
    }
    void TearDown() override { DestroyWindow(window_); }

    uitest::TempFolder root_;
    HWND window_ = nullptr;
    CFolderTree tree_;
};

TEST_F(FolderTreeTest, OneRootShowsItsFoldersAtOnceAndPathsComeFromTheRealNames) {
    for (const char* folder : {"b", "A\\inner", "c"})
        std::filesystem::create_directories(root_.Path() / folder);
    // With a single root, Fill makes one top item named after the root, with its folders already
    // listed under it.
    tree_.Fill(root_.Utf8());
    // After Fill, labels can no longer be edited by the user.
    EXPECT_FALSE(GetWindowLongPtrW(window_, GWL_STYLE) & TVS_EDITLABELS);
    HTREEITEM top = uitest::TreeChild(window_, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(uitest::TreeItemText(window_, top), root_.Utf8());
    EXPECT_EQ(uitest::TreeNext(window_, top), nullptr);
    // The children are sorted regardless of case: A, b, c.
    EXPECT_EQ(uitest::ChildTexts(window_, top), (std::vector<std::string>{"A", "b", "c"}));

    // An item may show another name than the folder's (a localised one): its path and the
    // paths below it still name the folder on the disk.
    HTREEITEM a = uitest::TreeChild(window_, top);
    wchar_t shown[] = L"Папка A";
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT;
    item.hItem = a;
    item.pszText = shown;
    // Only the shown text changes; PathOf still gives A, the folder's name on disk.
    SendMessageW(window_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(tree_.PathOf(a), root_.Utf8() + "\\A\\");
    // The path is given as a\INNER in a different case. CollectChecked reports it in the disk's
    // case, A\inner, and that path exists on disk.
    ASSERT_TRUE(tree_.SelectPath(root_.Utf8() + "\\a\\INNER\\"));
    std::vector<std::string> ticked;
    tree_.CollectChecked(ticked);
    ASSERT_EQ(ticked, std::vector<std::string>{root_.Utf8() + "\\A\\inner\\"});
    EXPECT_TRUE(std::filesystem::is_directory(Widen(ticked[0])));

    // Paths outside the root are not in this tree.
    EXPECT_FALSE(tree_.SelectPath("C:\\"));
    EXPECT_TRUE(tree_.SelectPath(root_.Utf8()));
}

// The tree lists what the file system it was given holds, not what the disk holds: a scripted
// view of the root that shows one of its three folders.
TEST_F(FolderTreeTest, FoldersComeFromTheFileSystemItWasGiven) {
    for (const char* folder : {"a", "b\\inner", "c"})
        std::filesystem::create_directories(root_.Path() / folder);
    // The scripted file system holds only b\inner and one file. The tree shows just b, although a
    // and c exist on the disk.
    test::CScriptedFileSystem files;
    files.AddFolder(root_.Utf8() + "\\b\\inner");
    files.AddFile(root_.Utf8() + "\\note.txt", "not a folder");
    // Attaching again replaces the real file system from SetUp before Fill reads any folders.
    tree_.Attach(window_, true, files);
    tree_.Fill(root_.Utf8());
    HTREEITEM top = uitest::TreeChild(window_, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(uitest::ChildTexts(window_, top), std::vector<std::string>{"b"});
    ASSERT_TRUE(tree_.SelectPath(root_.Utf8() + "\\b\\inner\\"));
    // The folder a exists on the disk but not in the scripted view, so SelectPath fails.
    EXPECT_FALSE(tree_.SelectPath(root_.Utf8() + "\\a\\"));
}

}  // namespace
}  // namespace tw
