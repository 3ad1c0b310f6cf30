#include "search/crc32.h"

#include <array>

namespace tw {
namespace {

// Eight tables: table[k][b] is the CRC of byte b followed by k zero bytes, so eight bytes fold
// into the running value with eight independent look-ups instead of a chain of eight.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (std::size_t k = 1; k < 8; ++k) {
            const std::uint32_t previous = tables[k - 1][n];
            tables[k][n] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

}  // namespace

std::uint32_t Crc32Update(std::uint32_t running, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Little-endian assembly of the words, whatever the machine's byte order.
        const std::uint32_t low = running ^ (static_cast<std::uint32_t>(bytes[i]) |
                                             static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                                             static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                                             static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        const std::uint32_t high = static_cast<std::uint32_t>(bytes[i + 4]) |
                                   static_cast<std::uint32_t>(bytes[i + 5]) << 8 |
                                   static_cast<std::uint32_t>(bytes[i + 6]) << 16 |
                                   static_cast<std::uint32_t>(bytes[i + 7]) << 24;
        running = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^
                  kTables[5][(low >> 16) & 0xFFu] ^ kTables[4][low >> 24] ^
                  kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
                  kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
    }
    for (; i < size; ++i) {
        running = (running >> 8) ^ kTables[0][(running ^ bytes[i]) & 0xFFu];
    }
    return running;
}

}  // namespace tw
