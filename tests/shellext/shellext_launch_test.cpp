// Choosing the menu item starts Tidewrack.exe from the extension's own directory with the chosen
// folders. A stand-in program copied there as Tidewrack.exe writes down the line it received.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drop_data_object.h"
#include "platform/win32/utf16.h"
#include "shellext_test_support.h"

namespace tw::test {
namespace {

class ShellExtensionLaunch : public ::testing::Test {
  protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The folder's name has a blank: the program path must reach the system whole.
        ASSERT_TRUE(CopyFileW(ExtensionBesideTests().c_str(),
                              (folder.Path() + L"twshx.dll").c_str(), FALSE));
    }
    void TearDown() override { CoUninitialize(); }

    void InstallStandIn() {
        ASSERT_TRUE(CopyFileW((TestProgramDirectory() + L"stand_in_program.exe").c_str(),
                              (folder.Path() + L"Tidewrack.exe").c_str(), FALSE));
    }

    // Runs the menu as the shell does on the given folders and chooses the item.
    void ChooseMenuItem(const CLoadedExtension& extension,
                        const std::vector<std::wstring>& folders) {
        IShellExtInit* init = nullptr;
        ASSERT_EQ(extension.CreateInstance(IID_IShellExtInit, reinterpret_cast<void**>(&init)),
                  S_OK);
        IContextMenu* menu = nullptr;
        ASSERT_EQ(init->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&menu)), S_OK);
        CDropDataObject data(folders);
        EXPECT_EQ(init->Initialize(nullptr, &data, nullptr), S_OK);

        HMENU popup = CreatePopupMenu();
        EXPECT_EQ(HRESULT_CODE(menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL)), 1);
        CMINVOKECOMMANDINFO info = {};
        info.cbSize = sizeof info;
        info.nShow = SW_SHOWNORMAL;
        info.lpVerb = MAKEINTRESOURCEA(1);  // not ours: we added one item at offset 0
        EXPECT_EQ(menu->InvokeCommand(&info), E_INVALIDARG);
        info.lpVerb = "open";
        EXPECT_EQ(menu->InvokeCommand(&info), E_INVALIDARG);
        info.lpVerb = MAKEINTRESOURCEA(0);
        EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
        DestroyMenu(popup);
        menu->Release();
        init->Release();
    }

    // The line the stand-in wrote, once it has written it.
    std::optional<std::string> ReceivedCommandLine() {
        const std::wstring path = folder.Path() + L"command_line.txt";
        for (int waited = 0; waited < 30000; waited += 50) {
            if (auto line = ReadFileBytes(path)) {
                DeleteFileW(path.c_str());
                return line;
            }
            Sleep(50);
        }
        return std::nullopt;
    }

    CTempFolder folder;
};

TEST_F(ShellExtensionLaunch, ProgramBesideTheLibraryReceivesQuotedPathAutoAndFolderList) {
    InstallStandIn();
    struct Case {
        std::vector<std::wstring> folders;
        std::string argument;
    };
    const std::vector<Case> cases = {
        {{L"D:\\A", L"D:\\B"}, "\"D:\\A;D:\\B;\""},
        {{L"C:\\Мои документы", L"E:\\"}, "\"C:\\Мои документы;E:\\;\""},
    };
    CLoadedExtension extension(folder.Path() + L"twshx.dll");
    ASSERT_TRUE(extension.Loaded());
    const std::string program = Narrow(folder.Path()) + "Tidewrack.exe";
    for (const Case& c : cases) {
        ChooseMenuItem(extension, c.folders);
        EXPECT_EQ(ReceivedCommandLine(), "\"" + program + "\" -auto " + c.argument);
    }
}

TEST_F(ShellExtensionLaunch, MissingProgramIsNoFailureOfTheMenu) {
    CLoadedExtension extension(folder.Path() + L"twshx.dll");
    ASSERT_TRUE(extension.Loaded());
    ChooseMenuItem(extension, {L"D:\\A"});
}

}  // namespace
}  // namespace tw::test
