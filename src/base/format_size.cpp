/*
 * Writes a byte count in the largest unit it still exceeds 1000 of. Trailing fraction zeros are
 * dropped.
 */
#include "base/format_size.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tw {

std::string FormatSize(int64_t bytes, int decimals) {
    static constexpr std::array<const char*, 5> kUnits = {"", " KB", " MB", " GB", " TB"};
    double value = static_cast<double>(bytes);
    size_t unit = 0;
    // 0.0009765625 is exactly 1/1024. So 1001 gives about 0.9775, written "0.978 KB", while 1000
    // itself stays bytes. Negative counts never step.
    while (value > 1000.0) {
        value *= 0.0009765625;
        ++unit;
    }
    decimals = std::clamp(decimals, 0, 20);

    // to_chars, unlike printf, never writes the locale's decimal comma.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    // Trimming only when a point exists keeps "100" from becoming "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (unit < kUnits.size())
        text += kUnits[unit];
    return text;
}

}  // namespace tw
