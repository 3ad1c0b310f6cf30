#include "shellext/main_program_launch.h"

#include <windows.h>

#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "shell_integration/shell_command_line.h"
#include "shellext/module.h"

namespace tw {

bool LaunchMainProgram(const std::vector<std::string>& folders) {
    const std::string program = MainProgramBesideLibrary(Narrow(ModuleFilePath()));
    const std::wstring programPath = Widen(program);
    std::wstring commandLine = Widen(AutoStartCommandLine(program, folders));

    // The program is named by its full path, so no search can run another one in its place.
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return false;
    const CHandle thread(process.hThread), started(process.hProcess);
    return true;
}

}  // namespace tw
