#include "sysinfo/disk_usage_share.h"

#include <limits>

namespace tw {
namespace {

// A 128-bit product, for the rare figures whose product with the scale leaves 64 bits.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide Multiply(std::uint64_t a, std::uint32_t b) {
    const std::uint64_t low = (a & 0xFFFFFFFFu) * b;
    const std::uint64_t high = (a >> 32) * b + (low >> 32);
    return {high >> 32, (high << 32) | (low & 0xFFFFFFFFu)};
}

bool NotAbove(Wide a, Wide b) {
    return a.high < b.high || (a.high == b.high && a.low <= b.low);
}

}  // namespace

std::uint32_t UsageShare(std::uint64_t part, std::uint64_t reference, std::uint32_t scale) {
    if (reference == 0) {
        return 0;
    }
    if (part >= reference) {
        return scale;
    }
    if (part <= std::numeric_limits<std::uint64_t>::max() / scale) {
        return static_cast<std::uint32_t>(part * scale / reference);
    }
    // The largest share whose part of the reference does not exceed part * scale.
    const Wide target = Multiply(part, scale);
    std::uint32_t low = 0;
    std::uint32_t high = scale;
    while (low < high) {
        const std::uint32_t middle = low + (high - low + 1) / 2;
        if (NotAbove(Multiply(reference, middle), target)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace tw
