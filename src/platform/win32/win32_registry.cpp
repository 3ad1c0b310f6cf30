/*
 * Reads and changes the Windows registry for the IRegistry interface. Every call opens a key under
 * either the local-machine or current-user root, with the 32-bit or 64-bit view set explicitly. A
 * failed open makes each method give its empty answer: no text, no subkeys, or false.
 * SystemRegistry hands out one function-local instance, so all callers share the same stateless
 * object.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <vector>

#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

namespace {

HKEY RootOf(RegistryPlace place) {
    // Any hive other than kLocalMachine maps to the current user.
    return place.hive == RegistryHive::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

REGSAM ViewOf(RegistryPlace place) {
    // Any view other than k32Bit maps to the 64-bit view, so the view is always pinned rather than
    // left to the process's bitness.
    return place.view == RegistryView::k32Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

// On failure this returns a default CRegKey, which callers test as false.
CRegKey OpenKey(RegistryPlace place, const std::string& key, REGSAM access) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(RootOf(place), Widen(key).c_str(), 0, access | ViewOf(place), &opened) !=
        ERROR_SUCCESS) {
        return CRegKey();
    }
    return CRegKey(opened);
}

class CWin32Registry final : public IRegistry {
  public:
    std::optional<std::string> ReadText(RegistryPlace place, const std::string& key,
                                        const std::string& value) override {
        CRegKey opened = OpenKey(place, key, KEY_QUERY_VALUE);
        if (!opened)
            return std::nullopt;
        const std::wstring name = Widen(value);
        DWORD type = 0;
        DWORD bytes = 0;
        // The first query passes no buffer, only to learn the type and byte size; types other than
        // REG_SZ and REG_EXPAND_SZ give no text, and expandable text is returned as stored.
        if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type, nullptr, &bytes) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return std::nullopt;
        }
        // The stored length is the truth; the text may or may not carry its terminator.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        // The last element is kept out of the size passed in, so a terminator always follows the
        // data: 10 stored bytes give 6 elements and a limit of 10 bytes. If the value grew between
        // the two queries, this query fails and the result is empty.
        DWORD read = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &read) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // An odd byte count drops its last byte.
        std::wstring text(buffer.data(), read / sizeof(wchar_t));
        // Cuts at the first null, whether that is the stored terminator or an embedded one.
        if (const auto end = text.find(L'\0'); end != std::wstring::npos)
            text.resize(end);
        return Narrow(text);
    }

    std::vector<std::string> SubKeys(RegistryPlace place, const std::string& key) override {
        std::vector<std::string> names;
        CRegKey opened = OpenKey(place, key, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
        if (!opened)
            return names;
        std::vector<wchar_t> name(256);
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(name.size());
            const LONG result = RegEnumKeyExW(opened.Get(), index, name.data(), &length, nullptr,
                                              nullptr, nullptr, nullptr);
            // After the buffer doubles, the index is stepped back so the same subkey is read
            // again.
            if (result == ERROR_MORE_DATA) {
                name.resize(name.size() * 2);
                --index;
                continue;
            }
            // This ends at ERROR_NO_MORE_ITEMS or any other error, and keeps the names read so
            // far.
            if (result != ERROR_SUCCESS)
                break;
            names.push_back(Narrow(std::wstring_view(name.data(), length)));
        }
        return names;
    }

    bool KeyExists(RegistryPlace place, const std::string& key) override {
        // Query access is asked for, so a key that exists but refuses that access reads as absent.
        return static_cast<bool>(OpenKey(place, key, KEY_QUERY_VALUE));
    }

    int DeleteKey(RegistryPlace place, const std::string& key) override {
        // Returns the Win32 status code, 0 on success; this call does not delete a key that still
        // has subkeys.
        return static_cast<int>(
            RegDeleteKeyExW(RootOf(place), Widen(key).c_str(), ViewOf(place), 0));
    }
};

}  // namespace

IRegistry& SystemRegistry() {
    // Built on first call; every call returns the same object.
    static CWin32Registry registry;
    return registry;
}

}  // namespace tw
