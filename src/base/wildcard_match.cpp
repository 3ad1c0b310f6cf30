#include "base/wildcard_match.h"

namespace tw {
namespace {

// Length of the character starting at `pos`: a whole UTF-8 sequence, or 1 for a stray byte.
size_t CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size())
        return 1;
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    for (size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0u) != 0x80u)
            return 1;
    }
    return length;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text) {
    size_t p = 0;
    size_t t = 0;

    // The part before the first "*" must match position by position.
    while (t < text.size() && (p >= pattern.size() || pattern[p] != '*')) {
        if (p >= pattern.size())
            return false;
        if (pattern[p] == '?') {
            t += CharLength(text, t);
        } else if (pattern[p] == text[t]) {
            ++t;
        } else {
            return false;
        }
        ++p;
    }

    // After a "*": try to match the rest there; on a difference let the "*" take one more
    // character.
    size_t retryPattern = 0;
    size_t retryText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            if (++p == pattern.size())
                return true;
            retryPattern = p;
            retryText = t + CharLength(text, t);
        } else if (p < pattern.size() && pattern[p] == '?') {
            t += CharLength(text, t);
            ++p;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++t;
            ++p;
        } else {
            p = retryPattern;
            t = retryText;
            retryText += CharLength(text, retryText);
        }
    }

    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace tw
