// Pictures of the four result tabs after a search, for a person to look at: colours of
// read-only, hidden and system rows, the sort mark, check boxes and the shaded sets of the
// identical tab. Disabled: tests/results/ui/make_screenshots.sh runs it and converts the pictures.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "resource.h"
#include "results/ui/list_probe.h"
#include "results/ui/result_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// Writes what the screen shows of `window` as a 24-bit BMP.
bool SaveWindowPicture(HWND window, const std::wstring& path) {
    RECT rc{};
    GetWindowRect(window, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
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
    std::string pixels(stride * static_cast<DWORD>(height), '\0');
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return out.good();
}

TEST(ResultScreenshots, DISABLED_EachResultTabAfterASearch) {
    uitest::TempFolder ini, tree;
    SettingsEnvironment environment;
    environment.iniPath = ini.Utf8() + "\\Tidewrack.ini";
    environment.windowsFolder = "C:\\windows";
    environment.now = static_cast<int64_t>(std::time(nullptr));
    Settings settings;
    settings.LoadSettings(environment);
    settings.general.soundAfterFinish = false;
    settings.general.safeMode = false;
    settings.date.windowKind = kExplicitRange;
    settings.date.from = environment.now - 3600;
    settings.date.to = environment.now + 3600;

    struct File {
        const char* name;
        size_t size;
        char fill;
        DWORD attributes;
    };
    const File files[] = {
        {"notes.tmp", 120, 'n', 0},
        {"readonly.tmp", 2000, 'r', FILE_ATTRIBUTE_READONLY},
        {"hidden.tmp", 3000, 'h', FILE_ATTRIBUTE_HIDDEN},
        {"system.tmp", 4000, 's', FILE_ATTRIBUTE_SYSTEM},
        {"old\\report.bak", 9000, 'b', 0},
        {"empty.txt", 0, ' ', 0},
        {"hidden empty.log", 0, ' ', FILE_ATTRIBUTE_HIDDEN},
        {"photo.jpg", 30000, 'p', 0},
        {"copies\\photo.jpg", 30000, 'p', 0},
        {"song.mp3", 50000, 'm', 0},
        {"copies\\song.mp3", 50000, 'm', FILE_ATTRIBUTE_READONLY},
        {"backup\\song.mp3", 50000, 'm', 0},
        {"letter.doc", 7000, 'l', 0},
        {"backup\\letter.doc", 7000, 'l', 0},
        {"readme.txt", 500, 'x', FILE_ATTRIBUTE_READONLY},
        {"setup.ini", 300, 'i', FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN},
        {"draft.txt", 800, 'd', 0},
    };
    for (const File& f : files)
        uitest::WriteFile(tree.Path() / f.name, std::string(f.size, f.fill));
    std::filesystem::create_directories(tree.Path() / "nothing here");
    for (const File& f : files)
        if (f.attributes)
            SetFileAttributesW((tree.Path() / f.name).wstring().c_str(), f.attributes);

    CMainWindow window(settings, environment, "Tidewrack.exe");
    ASSERT_TRUE(window.Create(nullptr));
    SetWindowPos(window.Handle(), HWND_TOP, 10, 10, 900, 560, SWP_SHOWWINDOW);
    SearchRequest& request = window.Request();
    request.folders = {tree.Utf8() + "\\"};
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    bool answered = false;
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            uitest::ClickButton(dialog, IDOK);
            answered = true;
        },
        {window.Handle(), window.Progress().Handle()});
    window.StartSearch();
    ASSERT_TRUE(uitest::PumpUntil([&] { return answered; }, 20000));

    // Some marks a user would leave: a sorted column and a few checked rows.
    HWND mask = window.ResultPage(Tab::kMask)->GetList().Handle();
    window.SelectTab(Tab::kMask);
    uitest::ClickHeader(mask, 2);
    window.ResultPage(Tab::kMask)->GetList().SetChecked(0, true);
    window.ResultPage(Tab::kIdentical)->GetList().SetChecked(1, true);
    window.ResultPage(Tab::kIdentical)->GetList().SetChecked(2, true);

    const wchar_t* folder = _wgetenv(L"TW_SCREENSHOT_DIR");
    const std::wstring target = folder ? folder : L".";
    const struct {
        Tab tab;
        const wchar_t* name;
    } tabs[] = {{Tab::kMask, L"results_mask"},
                {Tab::kSize, L"results_size"},
                {Tab::kIdentical, L"results_identical"},
                {Tab::kDate, L"results_date"}};
    for (const auto& tab : tabs) {
        window.SelectTab(tab.tab);
        uitest::Pump(300);
        EXPECT_TRUE(SaveWindowPicture(window.Handle(), target + L"\\" + tab.name + L".bmp"));
    }
    window.Destroy();
    for (const File& f : files)
        SetFileAttributesW((tree.Path() / f.name).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace tw
