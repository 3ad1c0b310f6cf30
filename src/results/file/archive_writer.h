#pragma once
// Writes the primitives of the results file's archive format into a byte buffer: little-endian
// integers and length-prefixed texts, either one byte per character in the ANSI code page or
// UTF-16LE behind the Unicode marker.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// The longest text the 7-byte prefix can count; 0xFFFFFFFF itself would announce a 64-bit
// length, which this program never writes.
inline constexpr std::uint64_t kMaxArchiveTextLength = 0xFFFFFFFEu;

class CArchiveWriter {
  public:
    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteI32(std::int32_t value);

    // Below 255: one byte. Up to 65,533: 0xFF and a 16-bit count. Longer: 0xFF, 0xFFFF and a
    // 32-bit count. False (nothing written) past kMaxArchiveTextLength.
    bool WriteLengthPrefix(std::uint64_t length);

    // The text's bytes as they are (already in the ANSI code page).
    bool WriteAnsiText(std::string_view ansi);
    // 0xFF, 0xFFFE, the length prefix counting UTF-16 units, then the units little-endian.
    bool WriteUnicodeText(std::u16string_view utf16);

    void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }

    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    void Clear() { bytes_.clear(); }

  private:
    std::string bytes_;
};

}  // namespace tw
