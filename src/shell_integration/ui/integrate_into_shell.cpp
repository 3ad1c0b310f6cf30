/*
 * Runs regsvr32 from the system directory as a child process on one library. It waits a bounded
 * time and reports the tool's exit code. The default library is twshx.dll beside the running
 * program.
 */
#include "shell_integration/ui/integrate_into_shell.h"

#include <windows.h>

#include "platform/win32/module_path.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "shell_integration/shell_command_line.h"

namespace tw {

namespace {

std::wstring ProgramFilePath() {
    // A null module handle names the running executable.
    return ModuleFileName(nullptr);
}

// regsvr32.exe from the system directory, never one found through a search.
std::wstring RegistrationToolPath() {
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    // A result of MAX_PATH or more is the size the path would need, so it did not fit, and no tool
    // path is returned.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(directory, length) + L"\\regsvr32.exe";
}

}  // namespace

bool RunRegistrationTool(const std::wstring& libraryPath, bool registering) {
    // A missing exit code, from a tool that did not start or did not finish in time, also counts
    // as failure.
    return RegistrationToolExitCode(libraryPath, registering) == 0ul;
}

std::optional<unsigned long> RegistrationToolExitCode(const std::wstring& libraryPath,
                                                      bool registering) {
    const std::wstring tool = RegistrationToolPath();
    if (tool.empty())
        return std::nullopt;
    std::wstring commandLine =
        Widen(RegistrationToolCommandLine(Narrow(tool), Narrow(libraryPath), registering));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Naming the tool as the application keeps CreateProcessW from searching for it; the child
    // inherits no handles.
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return std::nullopt;
    // Both handles belong to CHandle objects from here on, whichever return is taken.
    const CHandle thread(process.hThread), running(process.hProcess);
    // The tool takes well under a second; the bound only keeps a hung tool from freezing the
    // window that asked for it.
    constexpr DWORD kToolTimeoutMs = 120 * 1000;
    DWORD exitCode = 1;
    const bool finished = WaitForSingleObject(running.Get(), kToolTimeoutMs) == WAIT_OBJECT_0 &&
                          GetExitCodeProcess(running.Get(), &exitCode);
    if (!finished)
        return std::nullopt;
    return exitCode;
}

std::wstring ShellExtensionBesideProgram() {
    return Widen(DirectoryOfFile(Narrow(ProgramFilePath())) + std::string(kShellExtensionFileName));
}

bool IntegrateIntoShell(bool integrate) {
    return RunRegistrationTool(ShellExtensionBesideProgram(), integrate);
}

}  // namespace tw
