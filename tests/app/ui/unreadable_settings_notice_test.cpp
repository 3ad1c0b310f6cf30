// A settings file that is no text is moved aside at start, before anything could replace it,
// and the user is told so once.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/unreadable_settings_notice.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(UnreadableSettingsNotice, ABinaryFileIsMovedAsideAndTheUserToldOnce) {
    uitest::TempFolder folder;
    const std::filesystem::path ini = folder.Path() / L"Tidewrack.ini";
    const std::string binary("MZ\x90\x00\x03\x00\x00\x00\x04\x00", 10);
    uitest::WriteBytes(ini, binary);
    SettingsEnvironment environment;
    environment.iniPath = Narrow(ini.wstring());
    environment.windowsFolder = "C:\\windows";

    std::wstring shown;
    int boxes = 0;
    const auto start = [&] {
        Settings settings;
        settings.LoadSettings(environment);
        uitest::AnswerNextDialog([&](HWND box) {
            ++boxes;
            for (HWND child = GetWindow(box, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                shown += uitest::WindowText(child);
            uitest::ClickButton(box, IDOK);
        });
        const UINT notice = SetAsideUnreadableSettings(settings.ini, nullptr);
        EXPECT_TRUE(settings.SaveSettings(environment));  // at exit
        return notice;
    };

    EXPECT_EQ(start(), static_cast<UINT>(IDS_SETTINGS_SET_ASIDE));
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(shown.find(L"Tidewrack.ini.bad"), std::wstring::npos) << Narrow(shown);
    EXPECT_NE(shown.find(L"не удалось прочитать"), std::wstring::npos) << Narrow(shown);
    EXPECT_EQ(ReadFile(folder.Path() / L"Tidewrack.ini.bad"), binary);

    // The next start finds the file the exit wrote and says nothing.
    EXPECT_EQ(start(), 0u);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ReadFile(folder.Path() / L"Tidewrack.ini.bad"), binary);
}

}  // namespace
}  // namespace tw
