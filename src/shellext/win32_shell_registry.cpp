/*
 * Carries out the CShellRegistry operations on the real registry: each key path is widened from
 * UTF-8 to UTF-16 and opened under HKEY_LOCAL_MACHINE or HKEY_CLASSES_ROOT, and each method
 * returns the Win32 status as an int, 0 on success. The key handles live only inside each call.
 */
#include "shellext/win32_shell_registry.h"

#include <windows.h>

#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

namespace {

HKEY RootOf(ShellRegistryHive hive) {
    // Any hive other than LocalMachine maps to HKEY_CLASSES_ROOT.
    return hive == ShellRegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
}

int OpenOrCreate(ShellRegistryHive hive, const std::string& key, REGSAM access, CRegKey& handle) {
    // RegCreateKeyExW opens the key when it exists and otherwise creates it along with any missing
    // parents, so callers need not create parents first.
    return static_cast<int>(RegCreateKeyExW(RootOf(hive), Widen(key).c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, access, nullptr, handle.Put(),
                                            nullptr));
}

}  // namespace

int CWin32ShellRegistry::CreateKey(ShellRegistryHive hive, const std::string& key) {
    CRegKey handle;
    return OpenOrCreate(hive, key, KEY_QUERY_VALUE, handle);
}

int CWin32ShellRegistry::SetString(ShellRegistryHive hive, const std::string& key,
                                   const std::string& name, const std::string& data) {
    CRegKey handle;
    if (const int error = OpenOrCreate(hive, key, KEY_SET_VALUE, handle))
        return error;
    const std::wstring valueName = Widen(name);
    const std::wstring text = Widen(data);
    // The size counts the terminating zero.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    // An empty name writes the key's default value.
    return static_cast<int>(RegSetValueExW(handle.Get(), name.empty() ? nullptr : valueName.c_str(),
                                           0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                           bytes));
}

int CWin32ShellRegistry::DeleteTree(ShellRegistryHive hive, const std::string& key) {
    const LSTATUS status = RegDeleteTreeW(RootOf(hive), Widen(key).c_str());
    // A key that is already gone counts as deleted, so a second removal still succeeds.
    return status == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(status);
}

int CWin32ShellRegistry::DeleteValue(ShellRegistryHive hive, const std::string& key,
                                     const std::string& name) {
    CRegKey handle;
    if (const LSTATUS status =
            RegOpenKeyExW(RootOf(hive), Widen(key).c_str(), 0, KEY_SET_VALUE, handle.Put()))
        return static_cast<int>(status);
    const std::wstring valueName = Widen(name);
    return static_cast<int>(
        RegDeleteValueW(handle.Get(), name.empty() ? nullptr : valueName.c_str()));
}

}  // namespace tw
