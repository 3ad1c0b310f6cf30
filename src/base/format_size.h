#pragma once
#include <cstdint>
#include <string>

namespace tw {

// The size text of the lists: steps to the next unit while the value exceeds 1000 (not 1024),
// dividing by 1024, writes `decimals` decimals and drops trailing zeros of the fraction.
// 1001 -> "0.978 KB", 1024 -> "1 KB", 1048576 -> "1 MB".
std::string FormatSize(int64_t bytes, int decimals = 3);

}  // namespace tw
