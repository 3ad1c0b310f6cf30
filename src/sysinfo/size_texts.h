#pragma once
// The two size texts of the drive fields.
#include <cstdint>
#include <string>

namespace tw {

// Two decimals and a unit, stepping to the next unit while the value exceeds 1000 (dividing by
// 1024): "512.00  bytes", "0.98  KB", "5.00  GB". The format's blank and the unit's own blank
// both stand before the unit.
std::string FormatShortSize(std::uint64_t bytes);

// Every digit, grouped in threes with one blank: "1 234 567 bytes".
std::string FormatGroupedBytes(std::uint64_t bytes);

}  // namespace tw
