// Win32 side of the console helpers.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

// Both parameters are ignored; the words come from the wide command line instead. Index 0, the
// program, is skipped. CLocalMemory frees the array with LocalFree. If the command line cannot be
// parsed, the list is empty.
std::vector<std::string> ConsoleArguments(int, char**) {
    // The narrow argv holds the ANSI code page; the wide command line holds every name.
    std::vector<std::string> arguments;
    int count = 0;
    const CLocalMemory<LPWSTR*> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Narrow(wide.Get()[i]));
    }
    return arguments;
}

void PrepareConsoleOutput() {
    // With the console set to UTF-8 and the streams in binary mode, the C runtime writes UTF-8
    // bytes unchanged and does not turn "\n" into "\r\n".
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console, so output redirected to a file or a pipe gives
    // false.
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::string FullPath(const std::string& path) {
    const std::wstring wide = Widen(path);
    // The first call returns the size needed including the terminator. The second returns the
    // length without it, so a result of needed or more means the answer grew between the calls. On
    // any failure the input path is returned as given.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) {
        return path;
    }
    full.resize(written);
    return Narrow(full);
}

// A length of MAX_PATH or more means the buffer was too short, and "" is returned. Trailing
// separators are kept as the system reports them.
std::string WindowsFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return Narrow(std::wstring(folder, length));
}

}  // namespace tw
