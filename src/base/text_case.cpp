#include "base/text_case.h"
#include "base/utf8.h"

#include <cstdint>

namespace tw {
namespace {

constexpr uint32_t kNotUtf8Base = 0x110000;  // above every code point: a stray byte sorts last

// Decodes one character at `pos`; a byte that does not start a well-formed sequence is returned
// as kNotUtf8Base + byte with length 1.
uint32_t DecodeAt(std::string_view text, size_t pos, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t count = 0;
    uint32_t code = 0;
    uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, code = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, code = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, code = lead & 0x07u, minimum = 0x10000;
    } else {
        return kNotUtf8Base + lead;
    }
    if (pos + count >= text.size())
        return kNotUtf8Base + lead;
    for (size_t i = 1; i <= count; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0u) != 0x80u)
            return kNotUtf8Base + lead;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kNotUtf8Base + lead;
    }
    length = count + 1;
    return code;
}

uint32_t ToLower(uint32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;  // Latin-1
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;  // Ѐ..Џ (Ё among them)
    return c;
}

// The order of letters: code points, except that ё sorts right after е as in the alphabet.
uint32_t SortKey(uint32_t c) {
    const uint32_t lower = ToLower(c);
    return lower == 0x451 ? 0x435u * 2 + 1 : lower * 2;
}

uint32_t ToUpper(uint32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        size_t lengthA = 0;
        size_t lengthB = 0;
        const uint32_t ca = SortKey(DecodeAt(a, i, lengthA));
        const uint32_t cb = SortKey(DecodeAt(b, j, lengthB));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += lengthA;
        j += lengthB;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

void AppendNoCaseKey(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // A run of ASCII, the most of every name, is copied at once and lowered in place.
        size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) {
            ++run;
        }
        if (run > i) {
            const size_t from = out.size();
            out.append(text.data() + i, run - i);
            for (size_t at = from; at < out.size(); ++at) {
                if (out[at] >= 'A' && out[at] <= 'Z') {
                    out[at] = static_cast<char>(out[at] + 0x20);
                }
            }
            i = run;
            continue;
        }
        size_t length = 0;
        const uint32_t c = DecodeAt(text, i, length);
        if (c >= kNotUtf8Base) {
            // Above every lead byte of UTF-8, as stray bytes sort above every character.
            out += static_cast<char>(0xFE);
            out += static_cast<char>(c - kNotUtf8Base);
        } else if (const uint32_t lower = ToLower(c); lower == 0x451) {
            // ё right after е: е's bytes, then one above anything that can follow them.
            AppendUtf8(out, 0x435);
            out += static_cast<char>(0xFF);
        } else {
            AppendUtf8(out, lower);  // UTF-8 bytes keep the order of the code points
        }
        i += length;
    }
}

std::string UpperCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const uint32_t c = DecodeAt(text, i, length);
        if (c >= kNotUtf8Base) {
            out += text[i];
        } else {
            AppendUtf8(out, ToUpper(c));
        }
        i += length;
    }
    return out;
}

}  // namespace tw
