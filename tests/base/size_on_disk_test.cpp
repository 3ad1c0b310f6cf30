/*
 * Table test for SizeOnDisk. Stored bytes round up to whole clusters, zero stays zero, a cluster
 * size of zero leaves the size unrounded, and sizes near the 64-bit limit must come out exact.
 */
#include "base/size_on_disk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tw {
namespace {

TEST(SizeOnDisk, WholeClustersOfWhatIsStored) {
    struct Case {
        const char* what;
        std::uint64_t stored;
        std::uint64_t cluster;
        std::uint64_t expected;
    };
    // For example, 1537 bytes in 1536-byte clusters need two clusters, 3072. The value ~0ULL -
    // 4095 equals 2^64 - 4096, which is already a multiple of 4096, so it must come back unchanged
    // instead of wrapping.
    const std::vector<Case> cases = {
        {"an empty file takes nothing", 0, 4096, 0},
        {"a compressed file kept in no cluster takes nothing", 0, 512, 0},
        {"one byte takes a cluster", 1, 4096, 4096},
        {"below a cluster", 1200, 4096, 4096},
        {"exactly two clusters", 8192, 4096, 8192},
        {"one byte over", 8193, 4096, 12288},
        {"a cluster that is no power of two", 1000, 1536, 1536},
        {"just over it", 1537, 1536, 3072},
        {"a small cluster", 5000, 512, 5120},
        {"unknown cluster size", 1537, 0, 1537},
        {"beyond 4 GiB", (5ULL << 30) + 1, 4096, (5ULL << 30) + 4096},
        {"the largest size that rounds", ~0ULL - 4095, 4096, ~0ULL - 4095},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeOnDisk(c.stored, c.cluster), c.expected) << c.what;
}

}  // namespace
}  // namespace tw
