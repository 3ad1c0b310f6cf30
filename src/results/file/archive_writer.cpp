/*
 * Appends little-endian integers and length-prefixed texts to bytes_, in the forms CArchiveReader
 * reads back.
 */
#include "results/file/archive_writer.h"

namespace tw {

void CArchiveWriter::WriteU8(std::uint8_t value) {
    bytes_ += static_cast<char>(value);
}

void CArchiveWriter::WriteU16(std::uint16_t value) {
    WriteU8(static_cast<std::uint8_t>(value & 0xFF));
    WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void CArchiveWriter::WriteU32(std::uint32_t value) {
    WriteU16(static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16(static_cast<std::uint16_t>(value >> 16));
}

void CArchiveWriter::WriteI32(std::int32_t value) {
    WriteU32(static_cast<std::uint32_t>(value));
}

bool CArchiveWriter::WriteLengthPrefix(std::uint64_t length) {
    // An overlong length writes nothing and returns false.
    if (length > kMaxArchiveTextLength)
        return false;
    // 254 is the single byte FE. 255 is FF, then FF 00. 0xFFFE is FF, FF FF, then FE FF 00 00.
    if (length < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(length));
        return true;
    }
    WriteU8(0xFF);
    // 0xFFFE is the Unicode marker and 0xFFFF announces the 32-bit count, so the 16-bit
    // count stops at 0xFFFD.
    if (length < 0xFFFE) {
        WriteU16(static_cast<std::uint16_t>(length));
        return true;
    }
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(length));
    return true;
}

bool CArchiveWriter::WriteAnsiText(std::string_view ansi) {
    if (!WriteLengthPrefix(ansi.size()))
        return false;
    bytes_.append(ansi);
    return true;
}

bool CArchiveWriter::WriteUnicodeText(std::u16string_view utf16) {
    // Checked first so a failure leaves nothing written; the prefix call below then passes the
    // same length test.
    if (utf16.size() > kMaxArchiveTextLength)
        return false;
    WriteU8(0xFF);
    // Marker FF, FE FF; a 5-unit text starts FF FE FF 05.
    WriteU16(0xFFFE);
    WriteLengthPrefix(utf16.size());
    bytes_.reserve(bytes_.size() + 2 * utf16.size());
    for (const char16_t unit : utf16)
        WriteU16(static_cast<std::uint16_t>(unit));
    return true;
}

}  // namespace tw
