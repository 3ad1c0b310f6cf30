/*
 * Starts the program and runs it to the end. Common control classes are registered, COM is joined
 * apartment-threaded and the shell's image lists are fetched. Accelerators and settings are
 * loaded, settings the program cannot read are set aside, and the main window runs until it
 * returns. The window lives in its own block, so it is gone before COM is left. Run returns 0
 * whatever happens.
 */
#include "app/ui/tidewrack_app.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "app/ui/main_window.h"
#include "app/ui/settings_environment.h"
#include "app/ui/settings_location_probe.h"
#include "app/ui/unreadable_settings_notice.h"
#include "framework/resources.h"
#include "platform/win32/raii.h"
#include "resource.h"

namespace tw {

void CTidewrackApp::AttachSystemImageLists() {
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the return value is the system image list's handle, not a success
    // flag; the drive root is only something to ask about.
    smallImages_ = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // SHGFI_ICON also fills info.hIcon with an icon the caller has to release.
    largeImages_ = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_ICON));
    const CIcon drive(info.hIcon);  // asked for with the list, not wanted
}

int CTidewrackApp::Run(const std::string& commandLine) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LINK_CLASS |
                                                        ICC_STANDARD_CLASSES | ICC_DATE_CLASSES |
                                                        ICC_USEREX_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // Kept so that CoUninitialize runs only after a successful call, S_FALSE included.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    AttachSystemImageLists();
    HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));

    const SettingsLocation location = FindSettingsLocation(ProgramFolder());
    SettingsEnvironment environment = CurrentSettingsEnvironment(location.startingPath);
    settings_.LoadSettings(environment);
    // No owner window exists yet, so the notice box stands alone.
    SetAsideUnreadableSettings(settings_.ini, nullptr);
    // The first start in the user's folder read the file beside the program; saves go home.
    environment.iniPath = location.iniPath;
    {
        CMainWindow window(settings_, environment, commandLine, SystemFileSystem(),
                           SystemFileOperations());
        window.Run(accelerators);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

}  // namespace tw
