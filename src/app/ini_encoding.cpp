/*
 * Works out how a settings file's bytes are encoded and turns them into UTF-8 text. It tries
 * UTF-16 when a UTF-16 mark leads, then UTF-8, then cp1251, and reports kNotText when none fits.
 * Every path also rejects control characters other than tab, line feed and carriage return. That
 * check is what keeps binary bytes from passing as text.
 */
#include "app/ini_encoding.h"

#include <algorithm>

#include "base/cp1251.h"
#include "base/utf8.h"

namespace tw {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsTextCharacter(char32_t c) {
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

// No control characters; in cp1251 also not the one byte without a character (0x98) or DEL.
bool PlausibleBytes(std::string_view bytes, bool cp1251) {
    // Checked byte by byte. In UTF-8 every byte of a multibyte sequence is 0x80 or above, so it
    // passes the 0x20 test.
    return std::all_of(bytes.begin(), bytes.end(), [cp1251](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        if (!IsTextCharacter(value))
            return false;
        return !cp1251 || (value != 0x98 && value != 0x7F);
    });
}

// UTF-16 after its mark; false when it is not well formed or holds a control character.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    if (bytes.size() % 2 != 0)
        return false;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;  // a low surrogate without its high one
        if (c >= 0xD800 && c <= 0xDBFF) {
            // Checks that a whole unit follows the high surrogate.
            if (i + 2 >= bytes.size())
                return false;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Example: units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (!IsTextCharacter(c))
            return false;
        AppendUtf8(out, c);
    }
    return true;
}

}  // namespace

DecodedIni DecodeIniBytes(std::string_view bytes) {
    DecodedIni decoded;
    const bool littleEndian = bytes.starts_with(kUtf16LeBom);
    if (littleEndian || bytes.starts_with(kUtf16BeBom)) {
        decoded.encoding = IniEncoding::kUtf16;
        if (DecodeUtf16(bytes.substr(2), !littleEndian, decoded.text))
            return decoded;
        // A UTF-16 mark on malformed text falls through to the UTF-8 and cp1251 tests below. Their
        // result then replaces the kUtf16 set above.
        decoded.text.clear();
    }
    std::string_view body = bytes;
    if (body.starts_with(kUtf8Bom))
        body.remove_prefix(kUtf8Bom.size());
    if (IsValidUtf8(body) && PlausibleBytes(body, false)) {
        decoded.encoding = IniEncoding::kUtf8;
        decoded.text = std::string(body);
    } else if (!bytes.starts_with(kUtf8Bom) && PlausibleBytes(bytes, true)) {
        decoded.encoding = IniEncoding::kCp1251;
        decoded.text = Cp1251ToUtf8(bytes);
    } else {
        decoded.encoding = IniEncoding::kNotText;
    }
    return decoded;
}

}  // namespace tw
