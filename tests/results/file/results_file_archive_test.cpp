/*
 * Checks the archive encoding used by results files. A text is written as a length prefix followed
 * by its bytes; Unicode text adds a marker in front of that prefix and stores two bytes per UTF-16
 * unit. Integers are little-endian. CArchiveWriter builds the bytes and CArchiveReader reads them
 * back, refusing any value that runs past the end. The file also checks the UTF-8/UTF-16
 * converters, which replace malformed input with U+FFFD.
 */
#include "results/file/archive_reader.h"
#include "results/file/archive_writer.h"
#include "results/file/utf16_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

// "FF FE 00" -> the three bytes.
std::string Hex(const std::string& text) {
    // Parses whitespace-separated hex tokens and turns each into one char; parsing stops at the
    // first token that is not hex.
    std::istringstream in(text);
    std::string out;
    unsigned value = 0;
    while (in >> std::hex >> value)
        out += static_cast<char>(value);
    return out;
}

// One row of the prefix table: a text length and the exact prefix bytes expected for it.
struct PrefixCase {
    std::uint64_t length;
    const char* prefix;  // hex bytes
};

// The three prefix forms and the lengths at their edges.
const std::vector<PrefixCase> kPrefixCases = {
    {0, "00"},
    {3, "03"},
    {254, "FE"},
    {255, "FF FF 00"},
    {256, "FF 00 01"},
    {65533, "FF FD FF"},
    {65534, "FF FF FF FE FF 00 00"},
    {65535, "FF FF FF FF FF 00 00"},
    {70000, "FF FF FF 70 11 01 00"},
};

TEST(ArchiveText, AnsiTextHasTheLengthPrefixOfItsSizeAndReadsBack) {
    for (const auto& c : kPrefixCases) {
        SCOPED_TRACE(c.length);
        // ANSI text is all 'a', so the bytes after the prefix equal the text and the total size is
        // prefix plus length.
        const std::string text(c.length, 'a');
        CArchiveWriter out;
        ASSERT_TRUE(out.WriteAnsiText(text));
        const std::string prefix = Hex(c.prefix);
        ASSERT_EQ(out.Size(), prefix.size() + text.size());
        EXPECT_EQ(out.Bytes().substr(0, prefix.size()), prefix);

        CArchiveReader in(out.Bytes());
        ArchiveText read;
        ASSERT_TRUE(in.ReadText(read));
        EXPECT_FALSE(read.isUnicode);
        EXPECT_EQ(read.ansi, text);
        // AtEnd shows the reader used exactly the bytes the writer produced.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ArchiveText, UnicodeTextCountsUnitsBehindTheMarkerAndReadsBack) {
    for (const auto& c : kPrefixCases) {
        SCOPED_TRACE(c.length);
        // Unicode text takes the three-byte marker, then the same length prefix as ANSI text,
        // counted in UTF-16 units.
        const std::u16string text(c.length, u'\x0416');  // Ж
        CArchiveWriter out;
        ASSERT_TRUE(out.WriteUnicodeText(text));
        const std::string prefix = Hex("FF FE FF") + Hex(c.prefix);
        // Each unit takes two bytes, so 3 units after the marker and the one-byte prefix "03" make
        // 3 + 1 + 6 = 10 bytes.
        ASSERT_EQ(out.Size(), prefix.size() + 2 * text.size());
        EXPECT_EQ(out.Bytes().substr(0, prefix.size()), prefix);
        // A zero-length text has no first unit to check.
        if (!text.empty()) {
            // U+0416 is stored low byte first.
            EXPECT_EQ(out.Bytes().substr(prefix.size(), 2), Hex("16 04"));
        }

        CArchiveReader in(out.Bytes());
        ArchiveText read;
        ASSERT_TRUE(in.ReadText(read));
        EXPECT_TRUE(read.isUnicode);
        EXPECT_EQ(read.utf16, text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ArchiveText, LengthBeyondTheLongestPrefixIsRefused) {
    CArchiveWriter out;
    // The largest accepted length is written in the longest prefix form.
    EXPECT_TRUE(out.WriteLengthPrefix(kMaxArchiveTextLength));
    EXPECT_EQ(out.Bytes(), Hex("FF FF FF FE FF FF FF"));
    // Clear empties the buffer, so the size check below shows the refused call wrote nothing at
    // all.
    out.Clear();
    EXPECT_FALSE(out.WriteLengthPrefix(kMaxArchiveTextLength + 1));
    // A refused length leaves no partial prefix behind.
    EXPECT_EQ(out.Size(), 0u);
}

TEST(ArchiveText, TextsThatRunPastTheEndAreRefused) {
    const std::vector<const char*> cases = {
        "",                         // nothing at all
        "05 41 42 43",              // five characters announced, three there
        "FF 01",                    // 16-bit count cut short
        "FF 2C 01 41",              // 300 announced
        "FF FF FF 10 00",           // 32-bit count cut short
        "FF FF FF 00 00 01 00 41",  // 65,536 announced
        "FF FF FF FF FF FF FF 00",  // the 64-bit length form
        "FF FE FF",                 // Unicode marker and no length
        "FF FE FF 02 41 00",        // two units announced, one there
        "FF FE FF 01 41",           // half a unit
    };
    // Each input claims more bytes than it holds or uses the 64-bit length form; ReadText must
    // return false for each.
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        const std::string data = Hex(bytes);
        CArchiveReader in(data);
        ArchiveText read;
        EXPECT_FALSE(in.ReadText(read));
    }
}

TEST(ArchiveIntegers, AreLittleEndianAndReadBack) {
    CArchiveWriter out;
    out.WriteU32(0x01020304u);
    out.WriteI32(-2);
    out.WriteU16(0xBEEF);
    // -2 appears as its two's-complement bytes, lowest byte first.
    EXPECT_EQ(out.Bytes(), Hex("04 03 02 01 FE FF FF FF EF BE"));

    CArchiveReader in(out.Bytes());
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    std::uint16_t u16 = 0;
    ASSERT_TRUE(in.ReadU32(u32));
    ASSERT_TRUE(in.ReadI32(i32));
    ASSERT_TRUE(in.ReadU16(u16));
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u16, 0xBEEF);
    std::uint8_t past = 0;
    // All ten bytes are used up, so even a one-byte read fails.
    EXPECT_FALSE(in.ReadU8(past));
}

TEST(Utf16Text, ConvertsEveryPlaneAndReplacesWhatIsNotText) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const std::vector<Case> roundTrips = {
        {"C:\\Temp\\a.txt", u"C:\\Temp\\a.txt"},
        {"\xD0\x96\xD1\x91", u"\x0416\x0451"},          // Жё
        {"\xE6\x96\x87\xE4\xBB\xB6", u"\x6587\x4EF6"},  // 文件
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},          // 😀
    };
    // Each case must convert exactly in both directions; U+1F600 needs a surrogate pair in UTF-16.
    for (const auto& c : roundTrips) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
    // Lone surrogates and broken UTF-8 become U+FFFD instead of bytes no one can read.
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                          u"b\xDC00"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    // An overlong pair and a sequence cut off at the end each give one U+FFFD per byte, as the
    // expected string shows.
    EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"
                          "b\xE6\x96"),
              u"a\xFFFD\xFFFD"
              u"b\xFFFD\xFFFD");
}

}  // namespace
}  // namespace tw
