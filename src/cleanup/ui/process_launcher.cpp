#include "cleanup/ui/process_launcher.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/utf16.h"

namespace tw {
namespace {

// Older SDK headers lack it.
constexpr DWORD kElevationRequired = 740;

class CSystemProcessLauncher final : public IProcessLauncher {
  public:
    int RunAndWait(const ResolvedCommand& command, HWND owner) override {
        const std::wstring program = Widen(command.program);
        const std::wstring arguments = Widen(command.arguments);
        std::wstring line = L"\"" + program + L"\"";
        if (!arguments.empty())
            line += L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            WaitPumpingMessages(process.hProcess);
            CloseHandle(process.hProcess);
            return 0;
        }
        const DWORD error = GetLastError();
        if (error != kElevationRequired)
            return static_cast<int>(error ? error : ERROR_FILE_NOT_FOUND);
        // The uninstaller's manifest asks for an administrator: the shell asks the user.
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.hwnd = owner;
        info.lpVerb = L"runas";
        info.lpFile = program.c_str();
        info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExW(&info)) {
            const DWORD failure = GetLastError();
            return static_cast<int>(failure ? failure : ERROR_CANCELLED);
        }
        if (info.hProcess) {
            WaitPumpingMessages(info.hProcess);
            CloseHandle(info.hProcess);
        }
        return 0;
    }
};

}  // namespace

IProcessLauncher& SystemProcessLauncher() {
    static CSystemProcessLauncher launcher;
    return launcher;
}

void WaitPumpingMessages(HANDLE handle) {
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1)
            break;  // the process ended, or the wait itself failed
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace tw
