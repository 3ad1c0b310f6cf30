/*
 * Encodes one code point as UTF-8 and checks byte strings for well-formed UTF-8. AppendUtf8 picks
 * the sequence length from the code point's range. IsValidUtf8 walks the bytes one sequence at a
 * time and judges each sequence from its lead byte.
 */
#include "base/utf8.h"

namespace tw {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9, so the bytes
        // are C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t count = 0;
        unsigned char low = 0x80;   // allowed range of the second byte: rules out overlong forms,
        unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
        // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2. Leads
        // of F5 and above, and stray continuation bytes 80–BF, fall to the else branch and fail.
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            // E0 needs a second byte of at least A0, or the form is overlong. ED is capped at 9F,
            // which shuts out the surrogates. F0 and F4 limit the four-byte range in the same way.
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // A sequence needs count+1 bytes from i. Example: lead E2 with only two bytes left gives 2
        // <= 2, so the check fails.
        if (bytes.size() - i <= count)
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high)
            return false;
        // Only the second byte has a narrowed range; the later bytes just need the 10xxxxxx form.
        for (size_t k = 2; k <= count; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0u) != 0x80u)
                return false;
        }
        i += count + 1;
    }
    return true;
}

}  // namespace tw
