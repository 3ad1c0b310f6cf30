/*
 * Starts an uninstaller's program and hands its process handle back. CreateProcessW gets the
 * program as the application name and a line that repeats it in quotes, so the system never
 * searches the line for the program. Only when that fails with the elevation-required code is the
 * shell's "runas" verb used, which asks the user for administrator rights. Start returns 0 on
 * success or a nonzero system code on failure, and SystemProcessLauncher hands out one
 * function-local static instance.
 */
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
    int Start(const ResolvedCommand& command, HWND owner, CHandle& process) override {
        const std::wstring program = Widen(command.program);
        const std::wstring arguments = Widen(command.arguments);
        // The quotes keep a program path that contains blanks as one token when the started
        // program splits its own command line.
        std::wstring line = L"\"" + program + L"\"";
        if (!arguments.empty())
            line += L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        // The line is passed through data() because CreateProcessW may write into the command-line
        // buffer it is given.
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &started)) {
            // Only the process is waited for, so the thread handle is closed at once.
            CloseHandle(started.hThread);
            process.Reset(started.hProcess);
            return 0;
        }
        const DWORD error = GetLastError();
        // A failure that reports no code becomes ERROR_FILE_NOT_FOUND, because 0 would read as
        // success to the caller.
        if (error != kElevationRequired)
            return static_cast<int>(error ? error : ERROR_FILE_NOT_FOUND);
        // The uninstaller's manifest asks for an administrator: the shell asks the user.
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        // NOCLOSEPROCESS makes the shell fill hProcess, and NOASYNC makes the call finish its work
        // before it returns.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.hwnd = owner;
        info.lpVerb = L"runas";
        info.lpFile = program.c_str();
        info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExW(&info)) {
            const DWORD failure = GetLastError();
            // A refusal without a code reads as ERROR_CANCELLED, which the header names as the
            // user's refusal.
            return static_cast<int>(failure ? failure : ERROR_CANCELLED);
        }
        process.Reset(info.hProcess);
        return 0;
    }
};

}  // namespace

IProcessLauncher& SystemProcessLauncher() {
    static CSystemProcessLauncher launcher;
    return launcher;
}

}  // namespace tw
