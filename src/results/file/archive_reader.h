#pragma once
// Reads the primitives that CArchiveWriter writes, from bytes held in memory or streamed from a
// file through a small window, so a file of any length is read with bounded memory. Every read
// checks that its bytes are there first, so a length or count that points past the end fails
// instead of reading beyond them; after a failed read the reader is done.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/file_system.h"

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
    explicit CArchiveReader(std::string_view bytes) : window_(bytes) {}
    // Streams `file` from its start. Memory holds one window and the text being read.
    explicit CArchiveReader(IFileReader& file) : file_(&file) {}

    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadI32(std::int32_t& value);

    // Reads a length prefix in any of its forms; `isUnicode` tells whether the Unicode marker
    // came first (the length then counts UTF-16 units).
    bool ReadLengthPrefix(std::uint32_t& length, bool& isUnicode);
    // False when the text would run past the end of the bytes, or when it is longer than
    // `maxLength` characters (units): nothing that long is read into memory.
    bool ReadText(ArchiveText& text,
                  std::uint32_t maxLength = std::numeric_limits<std::uint32_t>::max());
    // The text behind a length prefix read already.
    bool ReadTextBody(std::uint32_t length, bool isUnicode, ArchiveText& text);

    // True when at least `count` more bytes follow; a file is probed, not read, for it.
    bool Holds(std::uint64_t count);
    // Bytes consumed from the start.
    std::uint64_t Offset() const { return base_ + pos_; }
    // True when nothing follows.
    bool AtEnd() { return !Need(1); }

  private:
    // Makes `count` bytes available at window_[pos_]; false when the bytes end first.
    bool Need(std::size_t count);
    const char* Take(std::size_t count);

    std::string_view window_;  // the bytes from base_ on that are at hand
    std::size_t pos_ = 0;      // the read position in window_
    std::uint64_t base_ = 0;   // the offset of window_[0] from the start
    IFileReader* file_ = nullptr;
    std::string buffer_;  // the window of a file
    bool failed_ = false;
};

}  // namespace tw
