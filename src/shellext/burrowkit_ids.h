#pragma once
// The extension's class, interface and type-library identifiers as GUIDs, and its own dual
// interface. The values come from twshx_uuids.h, which the type library is built from as well.
#include <windows.h>
#include <oaidl.h>

#include <string_view>

#include "shellext/twshx_uuids.h"

namespace tw {

namespace guid_text {

#define TWSHX_TEXT_(x) #x
#define TWSHX_TEXT(x) TWSHX_TEXT_(x)

constexpr unsigned HexValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    throw "not a hexadecimal digit";  // stops the compilation of a mistyped identifier
}

constexpr unsigned long Hex(std::string_view text) {
    unsigned long value = 0;
    for (const char c : text)
        value = value * 16 + HexValue(c);
    return value;
}

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
constexpr GUID Parse(std::string_view text) {
    if (text.size() != 36)
        throw "not a GUID";
    GUID guid{};
    guid.Data1 = Hex(text.substr(0, 8));
    guid.Data2 = static_cast<unsigned short>(Hex(text.substr(9, 4)));
    guid.Data3 = static_cast<unsigned short>(Hex(text.substr(14, 4)));
    for (size_t i = 0; i < 8; ++i) {
        const size_t at = i < 2 ? 19 + 2 * i : 24 + 2 * (i - 2);
        guid.Data4[i] = static_cast<unsigned char>(Hex(text.substr(at, 2)));
    }
    return guid;
}

}  // namespace guid_text

inline constexpr GUID kBurrowkitClsid = guid_text::Parse(TWSHX_TEXT(TWSHX_CLSID_UUID));
inline constexpr GUID kBurrowkitIid = guid_text::Parse(TWSHX_TEXT(TWSHX_IID_UUID));
inline constexpr GUID kBurrowkitLibid = guid_text::Parse(TWSHX_TEXT(TWSHX_LIBID_UUID));

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The extension's dual interface: IDispatch and nothing more, described by the type library.
// Like every COM interface it has no virtual destructor: objects end through Release.
struct IBurrowkitShlExt : public IDispatch {
  protected:
    ~IBurrowkitShlExt() = default;
};
#pragma GCC diagnostic pop

}  // namespace tw
