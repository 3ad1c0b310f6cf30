/*
 * Checks EncodeResultSet and DecodeResultSet. A file starts with a header: the signature as
 * archive text, then a 32-bit format number. Four blocks follow, in the order identical, size,
 * mask, date. Each block holds a 32-bit row count and then its rows; each row is a path in archive
 * text form, and only identical rows add a 32-bit group key. Decoding gives a status and changes
 * the output set only on success, so each refused case compares the output with a sentinel set.
 */
#include "results/file/archive_writer.h"
#include "results/file/result_set_codec.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

std::string Hex(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    unsigned value = 0;
    while (in >> std::hex >> value)
        out += static_cast<char>(value);
    return out;
}

// Fails the test if encoding is refused, and returns an empty string then, so later comparisons
// also fail.
std::string Encode(const SavedResultSet& set) {
    auto bytes = EncodeResultSet(set);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
}

// Decodes into a set that already holds a row, to show that a refused file changes nothing.
ResultsFileStatus DecodeOverSentinel(std::string_view bytes, SavedResultSet& out) {
    // Resets the set first, so the sentinel row is the only content; any change made by a refused
    // decode becomes visible.
    out = SavedResultSet();
    out.List(ResultListKind::kMask).rows.push_back({"sentinel", 0});
    return DecodeResultSet(bytes, out);
}

// The state a refused decode must leave behind, built the same way as in DecodeOverSentinel.
SavedResultSet SentinelSet() {
    SavedResultSet set;
    set.List(ResultListKind::kMask).rows.push_back({"sentinel", 0});
    return set;
}

const std::string kHeader = Hex("03 54 57 52  9A 00 00 00");  // "TWR", 154
// A block with a count of zero and no rows.
const std::string kEmptyBlock = Hex("00 00 00 00");

TEST(ResultSetCodec, SmallFileHasTheExactLayout) {
    SavedResultSet set;
    set.List(ResultListKind::kDuplicates).rows = {{"C:\\a.txt", 0x11223344u},
                                                  {"D:\\b.txt", 0x11223344u}};
    set.List(ResultListKind::kMask).rows = {{"C:\\x.tmp", 0}};

    // The two identical rows each give a one-byte length of 8, the path, and the key in
    // little-endian order. The mask row has no key.
    const std::string expected = kHeader + Hex("02 00 00 00") +                  // identical: 2
                                 Hex("08") + "C:\\a.txt" + Hex("44 33 22 11") +  // path, key
                                 Hex("08") + "D:\\b.txt" + Hex("44 33 22 11") +  //
                                 kEmptyBlock +                                   // size: 0
                                 Hex("01 00 00 00") + Hex("08") + "C:\\x.tmp" +  // mask: 1
                                 kEmptyBlock;                                    // date: 0
    EXPECT_EQ(Encode(set), expected);

    SavedResultSet loaded;
    // The hand-built bytes must decode back to the same set.
    ASSERT_EQ(DecodeResultSet(expected, loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);
}

TEST(ResultSetCodec, AllFourBlocksRoundTripAndOnlyTheIdenticalOneKeepsGroupKeys) {
    SavedResultSet set;
    // Keys at 0, 0x80000000 and 0xFFFFFFFF cover the bottom, the sign bit and the top of the
    // unsigned 32-bit range.
    set.List(ResultListKind::kDuplicates).rows = {
        {"C:\\dup\\one.bin", 0x00000000u}, {"C:\\dup\\two.bin", 0x00000000u},
        {"C:\\dup\\big1", 0x80000000u},    {"C:\\dup\\big2", 0x80000000u},
        {"C:\\dup\\last1", 0xFFFFFFFFu},   {"C:\\dup\\last2", 0xFFFFFFFFu},
    };
    set.List(ResultListKind::kSize).rows = {{"C:\\empty.txt", 0}, {"C:\\empty folder", 0}};
    // An empty path is a valid mask row and must survive the round trip.
    set.List(ResultListKind::kMask).rows = {{"C:\\a.bak", 0}, {"C:\\b.~tmp", 0}, {"", 0}};
    set.List(ResultListKind::kDate).rows = {{"E:\\old\\report.doc", 0}};

    SavedResultSet loaded;
    ASSERT_EQ(DecodeResultSet(Encode(set), loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);

    // Other blocks store no key: one given there is not saved.
    SavedResultSet keyed = set;
    // A key on a date row is dropped on encoding, so the loaded set equals the original, whose key
    // is 0.
    keyed.List(ResultListKind::kDate).rows[0].groupKey = 77;
    ASSERT_EQ(DecodeResultSet(Encode(keyed), loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);
}

TEST(ResultSetCodec, LongPathsTakeTheLongerPrefixesAndLoadUnchanged) {
    struct Case {
        std::size_t length;
        const char* prefix;
    };
    const std::vector<Case> cases = {
        {254, "FE"}, {255, "FF FF 00"}, {300, "FF 2C 01"}, {70000, "FF FF FF 70 11 01 00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // "C:\\" is 3 characters, so the path is exactly c.length long; for example 300 gives the
        // 16-bit form "FF 2C 01".
        const std::string path = "C:\\" + std::string(c.length - 3, 'p');
        SavedResultSet set;
        set.List(ResultListKind::kDate).rows = {{path, 0}};

        const std::string bytes = Encode(set);
        const std::string dateBlock = Hex("01 00 00 00") + Hex(c.prefix) + path;
        // The other three blocks are empty, so the date block alone follows the header.
        EXPECT_EQ(bytes, kHeader + kEmptyBlock + kEmptyBlock + kEmptyBlock + dateBlock);

        SavedResultSet loaded;
        ASSERT_EQ(DecodeResultSet(bytes, loaded), ResultsFileStatus::Ok);
        EXPECT_EQ(loaded, set);
    }
}

TEST(ResultSetCodec, PathsOutsideTheCodePageUseTheUnicodeFormAndRoundTrip) {
    const std::string cyrillic =
        "C:\\\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD"
        "\xD1\x82\xD1\x8B\\\xD1\x91\xD0\xB6.txt";  // Документы\ёж.txt
    const std::string chinese = "C:\\\xE6\x96\x87\xE4\xBB\xB6\\a.txt";  // 文件
    const std::string emoji = "C:\\\xF0\x9F\x98\x80.txt";               // 😀
    const std::string mixed = "C:\\\xD0\x96-\xE6\x96\x87";              // Ж-文
    SavedResultSet set;
    set.List(ResultListKind::kDuplicates).rows = {{cyrillic, 5}, {emoji, 5}};
    set.List(ResultListKind::kMask).rows = {{chinese, 0}, {mixed, 0}, {"C:\\plain.tmp", 0}};

    const std::string bytes = Encode(set);
    SavedResultSet loaded;
    ASSERT_EQ(DecodeResultSet(bytes, loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);

    // Whatever the code page holds stays one byte per character, so older readers load it.
    if (const auto ansi = Utf8ToAnsi(cyrillic)) {
        CArchiveWriter expected;
        expected.WriteAnsiText(*ansi);
        EXPECT_NE(bytes.find(expected.Bytes()), std::string::npos);
    }
    // The Unicode-form check below only means something when the emoji is outside the code page.
    if (Utf8ToAnsi(emoji))
        GTEST_SKIP() << "the system code page holds every character";
    // 😀 as a surrogate pair behind the Unicode marker: 9 units in all.
    const std::string emojiEntry = Hex("FF FE FF 09") + Hex("43 00 3A 00 5C 00 3D D8 00 DE") +
                                   Hex("2E 00 74 00 78 00 74 00") + Hex("05 00 00 00");
    // "C:\\" (3 units), the surrogate pair (2) and ".txt" (4) make 9 units; the group key 5
    // follows as 32 bits.
    EXPECT_NE(bytes.find(emojiEntry), std::string::npos);
}

// Any signature other than exactly "TWR" is reported as an earlier version. A format below 154 is
// earlier and one above is later. A file too short to hold its signature is reported as a later
// version. The same signature in the Unicode form is accepted.
TEST(ResultSetCodec, VersionChecksPickTheirMessages) {
    struct Case {
        const char* name;
        std::string bytes;
        ResultsFileStatus status;
    };
    const std::string blocks = kEmptyBlock + kEmptyBlock + kEmptyBlock + kEmptyBlock;
    const std::vector<Case> cases = {
        {"lower-case signature", Hex("03") + "twr" + Hex("9A 00 00 00") + blocks,
         ResultsFileStatus::EarlierVersion},
        {"other signature", Hex("03") + "TWS" + Hex("9A 00 00 00") + blocks,
         ResultsFileStatus::EarlierVersion},
        {"longer signature", Hex("04") + "TWRS" + Hex("9A 00 00 00") + blocks,
         ResultsFileStatus::EarlierVersion},
        {"format 153", Hex("03") + "TWR" + Hex("99 00 00 00") + blocks,
         ResultsFileStatus::EarlierVersion},
        {"format 155", Hex("03") + "TWR" + Hex("9B 00 00 00") + blocks,
         ResultsFileStatus::LaterVersion},
        {"format 0x7FFFFFFF", Hex("03") + "TWR" + Hex("FF FF FF 7F") + blocks,
         ResultsFileStatus::LaterVersion},
        {"empty file", "", ResultsFileStatus::LaterVersion},
        {"signature cut short", Hex("03") + "TW", ResultsFileStatus::LaterVersion},
        {"signature longer than the file", Hex("FF 00 10") + "TWR",
         ResultsFileStatus::LaterVersion},
        {"signature in the Unicode form", Hex("FF FE FF 03 54 00 57 00 52 00 9A 00 00 00") + blocks,
         ResultsFileStatus::Ok},
        {"format 154", kHeader + blocks, ResultsFileStatus::Ok},
    };
    // Every status other than Ok must leave the sentinel set as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedResultSet out;
        const auto status = DecodeOverSentinel(c.bytes, out);
        EXPECT_EQ(status, c.status);
        if (status != ResultsFileStatus::Ok) {
            EXPECT_EQ(out, SentinelSet());
        }
    }
    // Each status maps to the message number of the text shown to the user.
    EXPECT_EQ(ResultsFileMessageId(ResultsFileStatus::EarlierVersion), 175);
    EXPECT_EQ(ResultsFileMessageId(ResultsFileStatus::LaterVersion), 176);
    EXPECT_EQ(ResultsFileMessageId(ResultsFileStatus::CannotOpen), 177);
}

TEST(ResultSetCodec, EveryTruncationOfAWholeFileIsRefused) {
    SavedResultSet set;
    set.List(ResultListKind::kDuplicates).rows = {{"C:\\a", 1}, {"C:\\b", 1}};
    set.List(ResultListKind::kSize).rows = {{"C:\\" + std::string(300, 's'), 0}};
    set.List(ResultListKind::kMask).rows = {{"C:\\\xF0\x9F\x98\x80", 0}};
    set.List(ResultListKind::kDate).rows = {{"C:\\d", 0}};
    const std::string bytes = Encode(set);

    // Every prefix shorter than the whole file, from zero bytes up to one byte short, is tried.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        SavedResultSet out;
        const auto status = DecodeOverSentinel(std::string_view(bytes).substr(0, size), out);
        // Until the signature is whole it cannot be read at all.
        EXPECT_EQ(status, size < 4 ? ResultsFileStatus::LaterVersion : ResultsFileStatus::Damaged);
        EXPECT_EQ(out, SentinelSet());
    }
}

TEST(ResultSetCodec, ForgedFilesAreRefusedAsDamaged) {
    const std::string empty3 = kEmptyBlock + kEmptyBlock + kEmptyBlock;
    const std::string one = Hex("01 00 00 00");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case is well-formed up to one forged detail. In "identical row without its group key",
    // 4 of the 12 trailing bytes are read as the key, so only two blocks are left and a block is
    // missing.
    const std::vector<Case> cases = {
        {"no format number", Hex("03") + "TWR" + Hex("9A 00")},
        {"path longer than the file", kHeader + empty3 + one + Hex("C8") + "C:\\short"},
        {"16-bit length beyond the file", kHeader + empty3 + one + Hex("FF 60 EA") + "C:\\x"},
        {"32-bit length beyond the file",
         kHeader + empty3 + one + Hex("FF FF FF FF FF FF 7F") + "C:\\x"},
        {"64-bit length form", kHeader + empty3 + one + Hex("FF FF FF FF FF FF FF 05 00 00 00") +
                                   "C:\\xy" + Hex("00 00 00")},
        {"Unicode length beyond the file", kHeader + empty3 + one + Hex("FF FE FF 10 43 00")},
        {"count of 4 billion", kHeader + Hex("FF FF FF FF") + empty3},
        {"count above the rows that follow",
         kHeader + kEmptyBlock + Hex("E8 03 00 00") + Hex("01") + "a" + kEmptyBlock + kEmptyBlock},
        {"identical row without its group key", kHeader + one + Hex("04") + "C:\\a" + empty3},
        {"block missing", kHeader + empty3},
        {"bytes after the last block", kHeader + empty3 + kEmptyBlock + Hex("00")},
        {"NUL inside a path", kHeader + empty3 + one + Hex("08") + std::string("C:\\a\0.txt", 8)},
        {"NUL inside a Unicode path", kHeader + empty3 + one + Hex("FF FE FF 02 41 00 00 00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedResultSet out;
        // Forged input must give Damaged and leave the sentinel set untouched.
        EXPECT_EQ(DecodeOverSentinel(c.bytes, out), ResultsFileStatus::Damaged);
        EXPECT_EQ(out, SentinelSet());
    }
}

}  // namespace
}  // namespace tw
