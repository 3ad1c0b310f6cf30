// The system's ANSI code page (CP_ACP), through the W conversion functions.
#include <windows.h>

#include "platform/codepage.h"
#include "platform/win32/utf16.h"

namespace tw {

// Converts by way of UTF-16: the first call measures and the second fills a buffer of that length.
// On a UTF-8 code page the bytes come back as given. Input that cannot be converted gives "".
std::string AnsiToUtf8(std::string_view ansi) {
    if (ansi.empty())
        return {};
    if (GetACP() == CP_UTF8)
        return std::string(ansi);
    const int size = static_cast<int>(ansi.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return Narrow(wide);
}

// Returns nullopt for invalid UTF-8 and for any character the code page cannot hold.
// WC_NO_BEST_FIT_CHARS stops look-alike substitutes, and usedDefault reports a character that was
// replaced by the default one.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    if (utf8.empty())
        return std::string();
    // A system whose ANSI code page is UTF-8 needs no conversion (and refuses the default-char
    // flag).
    if (GetACP() == CP_UTF8)
        return std::string(utf8);
    const std::wstring wide = Widen(utf8);
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length,
                        nullptr, &usedDefault);
    // The filling call is checked again, so a replaced character is never returned.
    if (usedDefault)
        return std::nullopt;
    return ansi;
}

}  // namespace tw
