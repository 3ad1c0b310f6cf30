/*
 * Checks the CRC-32 helpers against standard check values and against a bit-by-bit reference at
 * every length up to 300 bytes. It also checks that feeding the input in two pieces through the
 * running value gives the same result.
 */
#include <gtest/gtest.h>

#include <string>

#include "search/crc32.h"

namespace tw {
namespace {

// One-shot checksum: start value, one update over all bytes, then the final step.
std::uint32_t Crc(const std::string& text) {
    return Crc32Final(Crc32Update(kCrc32Start, text.data(), text.size()));
}

// The one-byte-at-a-time definition, to check the faster one against.
std::uint32_t BytewiseCrc(const std::string& text) {
    std::uint32_t crc = kCrc32Start;
    for (const unsigned char byte : text) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) {
            // Each bit shifts right, and when the low bit was set the value is XORed with
            // 0xEDB88320, the reflected CRC-32 polynomial.
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    // The final inversion, done here in place of Crc32Final.
    return ~crc;
}

TEST(Crc32, KnownValues) {
    EXPECT_EQ(Crc(""), 0x00000000u);
    EXPECT_EQ(Crc("a"), 0xE8B7BE43u);
    // "123456789" giving 0xCBF43926 is the standard CRC-32 check value.
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32, AgreesWithTheBytewiseDefinitionAtEveryLengthAndSplit) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text.push_back(static_cast<char>((i * 131 + 7) ^ (i >> 3)));
    }
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const std::string part = text.substr(0, length);
        ASSERT_EQ(Crc(part), BytewiseCrc(part)) << length;
        // Fed in two pieces split anywhere, the result is the same.
        const std::size_t cut = length / 3;
        // The cut is at length/3, so 300 bytes split as 100 and 200, and lengths below 3 give an
        // empty first piece.
        const std::uint32_t running = Crc32Update(kCrc32Start, part.data(), cut);
        ASSERT_EQ(Crc32Final(Crc32Update(running, part.data() + cut, length - cut)),
                  BytewiseCrc(part))
            << length;
    }
}

}  // namespace
}  // namespace tw
