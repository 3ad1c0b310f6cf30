#pragma once
// The share of a reference total that a file or folder takes.
#include <cstdint>

namespace tw {

// `part` as a share of `reference` in units of 1/`scale` (100: per cent, 1000: tenths of a per
// cent), rounded down and never above `scale`; 0 when the reference is 0. Exact for
// every figure.
std::uint32_t UsageShare(std::uint64_t part, std::uint64_t reference, std::uint32_t scale = 100);

}  // namespace tw
