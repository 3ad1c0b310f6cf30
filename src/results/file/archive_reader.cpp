/*
 * Reads little-endian integers and length-prefixed texts from a caller's bytes or from a file.
 * window_ views the unread bytes: the caller's bytes, or buffer_, which Need refills by dropping
 * consumed bytes and reading on. base_ plus pos_ gives the offset from the start, and failed_ ends
 * all reading after a read error or a rejected text.
 */
#include "results/file/archive_reader.h"

#include <algorithm>

namespace tw {
namespace {

// How much a streamed file is read at a time.
constexpr std::size_t kWindowChunk = 64 * 1024;

}  // namespace

bool CArchiveReader::Need(std::size_t count) {
    if (failed_)
        return false;
    if (window_.size() - pos_ >= count)
        return true;
    // In memory mode, or once the file has ended, running short returns false without setting
    // failed_; only a read error or a rejected text sets it.
    if (file_ == nullptr)
        return false;
    // Drop what was read, then fill up to what is needed.
    buffer_.erase(0, pos_);
    base_ += pos_;
    pos_ = 0;
    while (buffer_.size() < count) {
        const std::size_t filled = buffer_.size();
        // Each read asks for at least 64 KiB. With pos_ 60000 in a 65536-byte buffer and 10000
        // bytes needed, 5536 bytes stay and 65536 more are requested.
        const std::size_t want = std::max(kWindowChunk, count - filled);
        buffer_.resize(filled + want);
        const std::int64_t got = file_->Read(buffer_.data() + filled, want);
        buffer_.resize(filled + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got <= 0) {
            // window_ is reset after each resize since buffer_ may have moved; at end of file it
            // still shows the partial bytes, so a later, smaller Need can succeed.
            window_ = buffer_;
            failed_ = got < 0;
            return false;
        }
    }
    window_ = buffer_;
    return true;
}

const char* CArchiveReader::Take(std::size_t count) {
    if (!Need(count))
        return nullptr;
    const char* bytes = window_.data() + pos_;
    pos_ += count;
    return bytes;
}

bool CArchiveReader::Holds(std::uint64_t count) {
    if (failed_)
        return false;
    if (count == 0 || window_.size() - pos_ >= count)
        return true;
    if (file_ == nullptr)
        return false;
    // One byte at the far end tells; then back to where the window ends.
    const std::uint64_t windowEnd = base_ + buffer_.size();
    char last = 0;
    // Only one byte is read, so a prefix claiming megabytes is checked without allocating them.
    const bool holds = file_->Seek(Offset() + count - 1) && file_->Read(&last, 1) == 1;
    if (!file_->Seek(windowEnd))
        failed_ = true;
    return holds && !failed_;
}

bool CArchiveReader::ReadU8(std::uint8_t& value) {
    const char* bytes = Take(1);
    if (bytes == nullptr)
        return false;
    value = static_cast<std::uint8_t>(bytes[0]);
    return true;
}

bool CArchiveReader::ReadU16(std::uint16_t& value) {
    const char* bytes = Take(2);
    if (bytes == nullptr)
        return false;
    value = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                       (static_cast<std::uint8_t>(bytes[1]) << 8));
    return true;
}

bool CArchiveReader::ReadU32(std::uint32_t& value) {
    const char* bytes = Take(4);
    if (bytes == nullptr)
        return false;
    value = 0;
    // Bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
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
    // One byte below 0xFF is the length; otherwise 0xFF and a 16-bit count follow, and a count of
    // 0xFFFF brings a 32-bit one. FF FE FF 05 reads as a Unicode text of 5 units.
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

bool CArchiveReader::ReadText(ArchiveText& text, std::uint32_t maxLength) {
    std::uint32_t length = 0;
    bool isUnicode = false;
    if (!ReadLengthPrefix(length, isUnicode) || length > maxLength) {
        // A bad prefix leaves the position inside the text, so the reader stops for good.
        failed_ = true;
        return false;
    }
    return ReadTextBody(length, isUnicode, text);
}

bool CArchiveReader::ReadTextBody(std::uint32_t length, bool isUnicode, ArchiveText& text) {
    text.isUnicode = isUnicode;
    text.ansi.clear();
    text.utf16.clear();
    const std::uint64_t bytes = std::uint64_t{length} * (isUnicode ? 2 : 1);
    // Asked before anything is held: a length the rest cannot hold fails without reading.
    if (!Holds(bytes)) {
        failed_ = true;
        return false;
    }
    const char* data = Take(static_cast<std::size_t>(bytes));
    // Can still fail when the file reads short after Holds probed it.
    if (data == nullptr)
        return false;
    if (!isUnicode) {
        text.ansi.assign(data, length);
        return true;
    }
    text.utf16.resize(length);
    for (std::uint32_t i = 0; i < length; ++i)
        text.utf16[i] = static_cast<char16_t>(static_cast<std::uint8_t>(data[2 * i]) |
                                              (static_cast<std::uint8_t>(data[2 * i + 1]) << 8));
    return true;
}

}  // namespace tw
