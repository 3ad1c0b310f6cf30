// Pictures of the dialogs for a person to look at (run by make_screenshots.sh; disabled in the
// normal run). Each dialog is shown over a small temporary tree and saved as a BMP in the folder
// named by TW_SCREENSHOTS.
#include <windows.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "search_setup/ui/folder_dialog.h"
#include "search_setup/ui/search_params_dialog.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// Saves what the screen shows of `window` as a 24-bit BMP.
void SaveWindowPicture(HWND window, const std::string& name) {
    const char* folder = std::getenv("TW_SCREENSHOTS");
    const std::filesystem::path target =
        std::filesystem::path(Widen(folder ? folder : "screenshots")) / Widen(name + ".bmp");
    std::filesystem::create_directories(target.parent_path());
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    uitest::Pump(300);

    RECT rc{};
    GetWindowRect(window, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::string pixels(static_cast<size_t>(stride) * static_cast<size_t>(height), '\0');
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    EXPECT_TRUE(out.good()) << target.string();
}

class DialogScreenshots : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder :
             {"Документы\\Отчёты", "Photos\\2023", "Photos\\2024", "music", "Temp"})
            std::filesystem::create_directories(root_.Path() / Widen(folder));
    }
    std::string Folder(const std::string& relative) const {
        return root_.Utf8() + "\\" + relative + "\\";
    }
    uitest::TempFolder root_;
};

TEST_F(DialogScreenshots, DISABLED_SearchParameters) {
    SearchRequest request;
    request.folders = {Folder("Photos\\2024"), Folder("Документы")};
    request.findDuplicates = request.findByMask = request.findBySize = true;
    CSearchParamsDialog dialog(std::move(request));
    ASSERT_TRUE(dialog.Create(nullptr));
    ShowWindow(dialog.Handle(), SW_SHOW);
    SaveWindowPicture(dialog.Handle(), "search_parameters");
    RECT rc{};
    GetWindowRect(dialog.Handle(), &rc);
    SetWindowPos(dialog.Handle(), nullptr, 0, 0, rc.right - rc.left + 160, rc.bottom - rc.top + 120,
                 SWP_NOMOVE | SWP_NOZORDER);
    SaveWindowPicture(dialog.Handle(), "search_parameters_larger");
    dialog.Destroy();
}

TEST_F(DialogScreenshots, DISABLED_FolderChoice) {
    std::vector<std::string> recent = {Folder("Photos\\2023"), Folder("music"), "D:\\Backup\\"};
    {
        CFolderDlg dialog(recent);
        dialog.SetPath(Folder("Photos\\2023"));
        ASSERT_TRUE(dialog.Create(nullptr));
        ShowWindow(dialog.Handle(), SW_SHOW);
        SaveWindowPicture(dialog.Handle(), "folder_choice");
        SendDlgItemMessageW(dialog.Handle(), IDC_FOLDER_COMBO, CB_SHOWDROPDOWN, TRUE, 0);
        uitest::Pump(200);
        RECT rc{};
        GetWindowRect(dialog.Handle(), &rc);
        SaveWindowPicture(dialog.Handle(), "folder_choice_recent");
        dialog.Destroy();
    }
    CFolderDlg checks(recent);
    checks.SetFolderList({Folder("music"), Folder("Temp")});
    ASSERT_TRUE(checks.Create(nullptr));
    ShowWindow(checks.Handle(), SW_SHOW);
    SaveWindowPicture(checks.Handle(), "folder_choice_check_boxes");
    checks.Destroy();
}

}  // namespace
}  // namespace tw
