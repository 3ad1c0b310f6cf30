#include "app/ui/help_command.h"

#include <shellapi.h>

#include "platform/win32/module_path.h"
#include "platform/win32/utf16.h"
#include "shell_integration/shell_command_line.h"

namespace tw {
namespace {

constexpr char kHelpFileName[] = "tidewrack.chm";

std::wstring ProgramPath() {
    return ModuleFileName(nullptr);
}

// A missing file or a missing viewer is not reported: the shell says nothing either.
void OpenWithShell(HWND owner, const std::wstring& file) {
    ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

CHelpCommand::CHelpCommand()
    : file_(Widen(DirectoryOfFile(Narrow(ProgramPath())) + kHelpFileName)),
      opener_(OpenWithShell) {}

void CHelpCommand::Open(HWND owner) const {
    if (opener_)
        opener_(owner, file_);
}

}  // namespace tw
