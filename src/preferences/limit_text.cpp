/*
 * Turns typed text into a count: trimmed, only decimal digits, no sign.
 */
#include "preferences/limit_text.h"

#include "base/trim_blanks.h"

namespace tw {

std::optional<std::int32_t> ParseLimitText(std::string_view text, std::int32_t maximum) {
    const std::string digits = TrimBlanks(text);
    if (digits.empty() || maximum < 0)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the value below maximum*10+10, so long input cannot
        // overflow.
        if (value > maximum)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace tw
