// Pictures of the dialogs for a person to look at (run by scripts/screenshots.sh; disabled in
// the normal run). Each dialog is shown over a small temporary tree.
#include <windows.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "search_setup/ui/folder_dialog.h"
#include "search_setup/ui/search_params_dialog.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// Brings `window` to the front and saves its picture.
void SaveWindowPicture(HWND window, const std::string& name) {
    // Brought to the front first so that no other window covers the dialog in the picture.
    SetForegroundWindow(window);
    EXPECT_TRUE(uitest::SaveScreenshot(window, name)) << name;
}

class DialogScreenshots : public testing::Test {
  protected:
    void SetUp() override {
        // Widen keeps the Cyrillic names intact, and create_directories also makes each
        // intermediate level, such as Photos.
        for (const char* folder :
             {"Документы\\Отчёты", "Photos\\2023", "Photos\\2024", "music", "Temp"})
            std::filesystem::create_directories(root_.Path() / Widen(folder));
    }
    // Gives the UTF-8 path with a trailing backslash, the form search folders use.
    std::string Folder(const std::string& relative) const {
        return root_.Utf8() + "\\" + relative + "\\";
    }
    uitest::TempFolder root_;
};

TEST_F(DialogScreenshots, DISABLED_SearchParameters) {
    SearchRequest request;
    request.folders = {Folder("Photos\\2024"), Folder("Документы")};
    request.findDuplicates = request.findByMask = request.findBySize = true;
    CSearchParamsDialog dialog(SystemFileSystem(), std::move(request));
    ASSERT_TRUE(dialog.Create(nullptr));
    ShowWindow(dialog.Handle(), SW_SHOW);
    SaveWindowPicture(dialog.Handle(), "search_parameters");
    RECT rc{};
    GetWindowRect(dialog.Handle(), &rc);
    // Grows the dialog by 160 by 120 in place, to capture how its layout stretches.
    SetWindowPos(dialog.Handle(), nullptr, 0, 0, rc.right - rc.left + 160, rc.bottom - rc.top + 120,
                 SWP_NOMOVE | SWP_NOZORDER);
    SaveWindowPicture(dialog.Handle(), "search_parameters_larger");
    dialog.Destroy();
}

TEST_F(DialogScreenshots, DISABLED_FolderChoice) {
    std::vector<std::string> recent = {Folder("Photos\\2023"), Folder("music"), "D:\\Backup\\"};
    {
        CFolderDlg dialog(SystemFileSystem(), recent);
        dialog.SetPath(Folder("Photos\\2023"));
        ASSERT_TRUE(dialog.Create(nullptr));
        ShowWindow(dialog.Handle(), SW_SHOW);
        SaveWindowPicture(dialog.Handle(), "folder_choice");
        // CB_SHOWDROPDOWN opens the recent list, and Pump(200) gives it time to draw before the
        // picture is taken.
        SendDlgItemMessageW(dialog.Handle(), IDC_FOLDER_COMBO, CB_SHOWDROPDOWN, TRUE, 0);
        uitest::Pump(200);
        RECT rc{};
        GetWindowRect(dialog.Handle(), &rc);
        SaveWindowPicture(dialog.Handle(), "folder_choice_recent");
        dialog.Destroy();
    }
    CFolderDlg checks(SystemFileSystem(), recent);
    // A folder list set before Create opens the dialog with those folders ticked as check boxes.
    checks.SetFolderList({Folder("music"), Folder("Temp")});
    ASSERT_TRUE(checks.Create(nullptr));
    ShowWindow(checks.Handle(), SW_SHOW);
    SaveWindowPicture(checks.Handle(), "folder_choice_check_boxes");
    checks.Destroy();
}

}  // namespace
}  // namespace tw
