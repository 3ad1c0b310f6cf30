#include "results/file/archive_reader.h"

namespace tw {

bool CArchiveReader::ReadU8(std::uint8_t& value) {
    if (Remaining() < 1)
        return false;
    value = static_cast<std::uint8_t>(bytes_[offset_]);
    ++offset_;
    return true;
}

bool CArchiveReader::ReadU16(std::uint16_t& value) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (Remaining() < 2 || !ReadU8(low) || !ReadU8(high))
        return false;
    value = static_cast<std::uint16_t>(low | (high << 8));
    return true;
}

bool CArchiveReader::ReadU32(std::uint32_t& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (Remaining() < 4 || !ReadU16(low) || !ReadU16(high))
        return false;
    value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
    return true;
}

bool CArchiveReader::ReadI32(std::int32_t& value) {
    std::uint32_t bits = 0;
    if (!ReadU32(bits))
        return false;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool CArchiveReader::ReadLengthPrefix(std::uint32_t& length, bool& isUnicode) {
    isUnicode = false;
    std::uint8_t shortLength = 0;
    if (!ReadU8(shortLength))
        return false;
    if (shortLength < 0xFF) {
        length = shortLength;
        return true;
    }
    std::uint16_t wordLength = 0;
    if (!ReadU16(wordLength))
        return false;
    if (wordLength == 0xFFFE) {
        // Unicode marker: the real prefix follows, counting UTF-16 units. A second marker is
        // read as a 16-bit count, as the archive format has it.
        isUnicode = true;
        if (!ReadU8(shortLength))
            return false;
        if (shortLength < 0xFF) {
            length = shortLength;
            return true;
        }
        if (!ReadU16(wordLength))
            return false;
    }
    if (wordLength < 0xFFFF) {
        length = wordLength;
        return true;
    }
    std::uint32_t longLength = 0;
    if (!ReadU32(longLength))
        return false;
    // 0xFFFFFFFF announces a 64-bit length: no results file can be that long.
    if (longLength == 0xFFFFFFFFu)
        return false;
    length = longLength;
    return true;
}

bool CArchiveReader::ReadText(ArchiveText& text) {
    std::uint32_t length = 0;
    if (!ReadLengthPrefix(length, text.isUnicode))
        return false;
    text.ansi.clear();
    text.utf16.clear();
    if (!text.isUnicode) {
        if (Remaining() < length)
            return false;
        text.ansi.assign(bytes_.substr(offset_, length));
        offset_ += length;
        return true;
    }
    if (Remaining() / 2 < length)
        return false;
    text.utf16.resize(length);
    for (auto& unit : text.utf16) {
        std::uint16_t value = 0;
        ReadU16(value);
        unit = static_cast<char16_t>(value);
    }
    return true;
}

}  // namespace tw
