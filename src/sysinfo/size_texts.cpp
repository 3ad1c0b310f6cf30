/*
 * Turns byte counts into the drive fields' two texts: a scaled value with a unit, and the full
 * count with its digits grouped.
 */
#include "sysinfo/size_texts.h"

#include <cstdio>
#include <iterator>

namespace tw {

std::string FormatShortSize(std::uint64_t bytes) {
    // Up to exabytes, so the largest 64-bit count still has a unit.
    static const char* const kUnits[] = {" bytes", " KB", " MB", " GB", " TB", " PB", " EB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Example: 5368709120 bytes divides by 1024 three times, reaching 5.00 GB. 1000 bytes stays
    // "1000.00  bytes" because the test is strictly above 1000.
    while (value > 1000.0 && unit + 1 < std::size(kUnits)) {
        value *= 0.0009765625;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %s", value, kUnits[unit]);
    return text;
}

std::string FormatGroupedBytes(std::uint64_t bytes) {
    const std::string digits = std::to_string(bytes);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes before each digit that has a multiple of three digits after it: 1234567
        // gives "1 234 567", and 0 gives "0 bytes".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ' ';
        text += digits[i];
    }
    return text + " bytes";
}

}  // namespace tw
