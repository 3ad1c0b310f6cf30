#pragma once
// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320).
#include <cstddef>
#include <cstdint>

namespace tw {

inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;
// Feeds bytes into a running value that started at kCrc32Start.
std::uint32_t Crc32Update(std::uint32_t running, const void* data, std::size_t size);
// The final checksum of a running value.
inline std::uint32_t Crc32Final(std::uint32_t running) {
    return ~running;
}

}  // namespace tw
