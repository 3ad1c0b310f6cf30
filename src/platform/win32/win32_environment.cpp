/*
 * Puts IEnvironment on Win32 as one process-wide object from SystemEnvironment. Variable reads an
 * environment variable as UTF-8 and grows its buffer until the value fits. WindowsFolder returns
 * the Windows folder without a trailing separator.
 */
#include "platform/win32/win32_environment.h"

#include <windows.h>

#include <vector>

#include "platform/win32/utf16.h"

namespace tw {

namespace {

class CWin32Environment final : public IEnvironment {
  public:
    std::string Variable(const std::string& name) override {
        const std::wstring wide = Widen(name);
        std::vector<wchar_t> buffer(MAX_PATH);
        for (;;) {
            const DWORD length = GetEnvironmentVariableW(wide.c_str(), buffer.data(),
                                                         static_cast<DWORD>(buffer.size()));
            // 0 means both "no such variable" and "empty value", and each gives "".
            if (length == 0)
                return std::string();
            if (length < buffer.size())
                return Narrow(std::wstring_view(buffer.data(), length));
            // When the buffer is short, the call returns the size it needs including the
            // terminator. The loop retries because the variable may grow again between calls.
            buffer.resize(length + 1);
        }
    }

    std::string WindowsFolder() override {
        wchar_t folder[MAX_PATH + 1] = L"";
        const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
        // A length above MAX_PATH is the size the call needed, so the folder did not fit.
        if (length == 0 || length > MAX_PATH)
            return std::string();
        std::string text = Narrow(std::wstring_view(folder, length));
        // Trailing backslashes are trimmed only while the text is longer than 3 characters, so a
        // root such as "C:\" keeps its separator.
        while (text.size() > 3 && text.back() == '\\')
            text.pop_back();
        return text;
    }
};

}  // namespace

IEnvironment& SystemEnvironment() {
    static CWin32Environment environment;
    return environment;
}

}  // namespace tw
