#pragma once
// Reads the primitives that CArchiveWriter writes, from bytes held in memory. Every read checks
// the bytes left first, so a length or count that points past the end fails instead of reading
// beyond the buffer; after a failed read the reader is done.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// One text as the archive stores it: the ANSI bytes, or UTF-16 units when it was written in
// the Unicode form.
struct ArchiveText {
    bool isUnicode = false;
    std::string ansi;
    std::u16string utf16;
};

class CArchiveReader {
  public:
    explicit CArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadI32(std::int32_t& value);

    // Reads a length prefix in any of its forms; `isUnicode` tells whether the Unicode marker
    // came first (the length then counts UTF-16 units).
    bool ReadLengthPrefix(std::uint32_t& length, bool& isUnicode);
    // False when the text would run past the end of the bytes.
    bool ReadText(ArchiveText& text);

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

}  // namespace tw
