/*
 * Tests FileRecordList and the path helpers it uses. NameOf and ExtensionOf take the last part of
 * a path and the text after its last dot. Sort orders records by size, name, extension or path
 * without regard to case, and records with equal keys keep their order. Records can be built from
 * folder indexes and stored names, as the walk builds them; their paths and identities must come
 * back right after sorting and after RemoveFlagged drops records. Some tests use large inputs to
 * exercise sorts that could go quadratic and the block storage of records and names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text_case.h"
#include "search/file_record_list.h"

namespace tw {
namespace {

// Makes a record that holds its full path as text, not folder indexes.
FileRecord Record(const std::string& path, std::uint64_t size = 0, std::uint8_t attributes = 0) {
    FileRecord record;
    record.path = path;
    record.size = size;
    record.attributes = attributes;
    return record;
}

std::vector<std::string> PathsOf(const FileRecordList& list) {
    std::vector<std::string> paths;
    for (const auto& record : list) {
        paths.push_back(record.path);
    }
    return paths;
}

TEST(FileRecordList, NameAndExtensionComeFromTheLastPathPart) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // Both '\' and '/' end a folder. A dot inside a folder name is ignored, only the last dot of
    // the name counts, and a name without a dot has an empty extension.
    const std::vector<Case> cases = {
        {"C:\\dir.d\\file.TXT", "file.TXT", ".TXT"},
        {"/dir.d/README", "README", ""},
        {"/a/archive.tar.gz", "archive.tar.gz", ".gz"},
        {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
    }
}

TEST(FileRecordList, SortsByEachKeyWithoutRegardToCase) {
    FileRecordList list;
    list.Append(Record("/x/b.TXT", 30));
    list.Append(Record("/y/A.doc", 10));
    list.Append(Record("/x/c", 20, kAttrDirectory));
    list.Append(Record("/a/d.txt", 5));

    // Sizes are 30, 10, 20 and 5, so size order is d, A, c, b.
    list.Sort(RecordOrder::kSize);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/a/d.txt", "/y/A.doc", "/x/c", "/x/b.TXT"}));
    // The folder c has no extension and comes first. d.txt and b.TXT have equal keys without
    // regard to case and keep the order the size sort left them in, d before b.
    list.Sort(RecordOrder::kExtension);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/x/c", "/y/A.doc", "/a/d.txt", "/x/b.TXT"}));
    // Names compare without regard to case: "A.doc" before "b.TXT".
    list.Sort(RecordOrder::kName);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/y/A.doc", "/x/b.TXT", "/x/c", "/a/d.txt"}));
    list.Sort(RecordOrder::kPath);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/a/d.txt", "/x/b.TXT", "/x/c", "/y/A.doc"}));
    list.Sort(RecordOrder::kFoldersFirst);
    // A folder goes ahead of every file.
    EXPECT_EQ(list[0].path, "/x/c");
}

TEST(FileRecordList, SortsARangeAndLeavesTheRestAlone) {
    FileRecordList list;
    for (std::uint64_t size : {9, 3, 2, 1, 0}) {
        list.Append(Record("/f" + std::to_string(size), size));
    }
    // Only positions 1 to 3 (sizes 3, 2, 1) are sorted. The 9 before them and the 0 after them
    // stay in place.
    list.Sort(RecordOrder::kSize, 1, 3);
    std::vector<std::uint64_t> sizes;
    for (const auto& record : list) {
        sizes.push_back(record.size);
    }
    EXPECT_EQ(sizes, (std::vector<std::uint64_t>{9, 1, 2, 3, 0}));
}

// Orders that drive a first-element-pivot quicksort into quadratic time and deep recursion.
TEST(FileRecordList, LargeSortedReversedAndUniformInputsSortCorrectly) {
    constexpr std::size_t kCount = 200000;
    for (int shape = 0; shape < 3; ++shape) {
        FileRecordList list;
        for (std::size_t i = 0; i < kCount; ++i) {
            // Shape 0 is ascending, shape 1 descending and shape 2 all equal, each with 200,000
            // records.
            const std::uint64_t size = shape == 0 ? i : shape == 1 ? kCount - i : 7;
            FileRecord record;
            record.size = size;
            // The checksum holds the original index so that the test can check order.
            record.checksum = static_cast<std::uint32_t>(i);
            list.Append(std::move(record));
        }
        list.Sort(RecordOrder::kSize);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                                   [](const auto& a, const auto& b) { return a.size < b.size; }));
        if (shape == 2) {  // equal keys keep their order
            EXPECT_EQ(list[0].checksum, 0u);
            EXPECT_EQ(list[kCount - 1].checksum, kCount - 1);
        }
    }
}

// The text orders against a plain stable sort with the case-insensitive comparison, on names
// that share long prefixes, differ only in case, or use Cyrillic and Latin-1 letters.
TEST(FileRecordList, TextOrdersAgreeWithCompareNoCaseAndKeepEqualKeysInOrder) {
    // 14 stems × 8 extensions × 3 rounds give 336 records. Many of them share a key without regard
    // to case.
    const std::vector<std::string> stems = {
        "report", "Report", "REPORT_2",   "отчёт",      "Отчет", "élan", "Élan",
        "a",      "_a",     "longname_a", "longname_B", "ёж",    "ЕЖ",   "z9"};
    const std::vector<std::string> extensions = {"",
                                                 ".txt",
                                                 ".TXT",
                                                 ".tar.gz",
                                                 ".Txt2",
                                                 ".дата",
                                                 ".verylongextension",
                                                 ".verylongextensioN"};
    std::vector<FileRecord> records;
    std::uint32_t serial = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t s = 0; s < stems.size(); ++s) {
            for (std::size_t e = 0; e < extensions.size(); ++e) {
                // Varies the folder part so that path order differs from name order.
                const std::size_t mix = (s * 7 + e * 3 + round) % stems.size();
                FileRecord record =
                    Record("/d" + std::to_string(mix) + "/" + stems[s] + extensions[e]);
                record.checksum = serial++;  // tells equal keys apart
                records.push_back(std::move(record));
            }
        }
    }
    // Reversing makes the input order differ from the order in which the records were built, so
    // stability is checked against a real mix.
    std::reverse(records.begin(), records.end());
    struct Order {
        RecordOrder order;
        std::string_view (*text)(std::string_view);
    };
    const Order orders[] = {{RecordOrder::kExtension, ExtensionOf},
                            {RecordOrder::kName, NameOf},
                            {RecordOrder::kPath, [](std::string_view p) { return p; }}};
    for (const Order& order : orders) {
        FileRecordList list;
        for (const auto& record : records) {
            list.Append(record);
        }
        list.Sort(order.order);
        // std::stable_sort with CompareNoCase is the reference. Matching it by checksum checks
        // both the order and that equal keys keep their place.
        std::vector<FileRecord> expected = records;
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return CompareNoCase(order.text(a.path), order.text(b.path)) < 0;
        });
        ASSERT_EQ(list.Count(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(list[i].checksum, expected[i].checksum)
                << static_cast<int>(order.order) << " at " << i << ": " << list[i].path;
        }
    }
}

// Records built the way the walk builds them: folders by index, names in the store. Their paths,
// names and identities come back right however the records are sorted and thinned out.
TEST(FileRecordList, BuildsPathsFromFoldersAndNamesWhereverTheRecordsMove) {
    const std::string root = std::string("/r") + kPathSeparator;
    FileRecordList list;
    // Folder indexes returned here are what records point at instead of full paths.
    const std::uint32_t top = list.AddRootFolder(root);
    const std::uint32_t sub = list.AddFolder(top, "Папка");
    const std::uint32_t deep = list.AddFolder(sub, "deep.d");
    CompactRecord fields;
    const auto add = [&](std::uint32_t folder, const char* name, std::uint64_t size,
                         std::uint8_t flags = 0, FileIdentity identity = {}) {
        fields.size = size;
        fields.flags = flags;
        list.Append(folder, name, fields, identity);
    };
    add(deep, "z.TXT", 5);
    // This record's identity (7, 42) must survive every sort. It is the only one for which
    // SameFileAs is true.
    add(sub, "файл.tmp", 3, CompactRecord::kSharesItsFile, FileIdentity{7, 42});
    add(top, "a", 9, CompactRecord::kCompressed);
    // The flag is set but the identity is empty, so SameFileAs gives false for this record.
    add(top, "b.bin", 1, CompactRecord::kSharesItsFile);  // no identity known: none kept
    fields.size = 17;
    fields.flags = CompactRecord::kNotEmpty;
    fields.attributes = static_cast<std::uint8_t>(kAttrDirectory);
    // Adds a record for the folder deep.d itself, with size 17 and the not-empty flag.
    list.AppendFolder(deep, fields);
    const std::string sep(1, kPathSeparator);
    // Every size is unique, so the size identifies each record after it has moved.
    const std::map<std::uint64_t, std::string> pathBySize = {
        {5, root + "Папка" + sep + "deep.d" + sep + "z.TXT"},
        {3, root + "Папка" + sep + "файл.tmp"},
        {9, root + "a"},
        {1, root + "b.bin"},
        {17, root + "Папка" + sep + "deep.d"}};

    for (RecordOrder order : {RecordOrder::kSize, RecordOrder::kPath, RecordOrder::kExtension}) {
        list.Sort(order);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            const FileRecord record = list.RecordAt(i);
            EXPECT_EQ(record.path, pathBySize.at(record.size));
            EXPECT_EQ(list.PathOf(i), record.path);
            EXPECT_EQ(list.NameOf(i), NameOf(record.path));
            EXPECT_EQ(list.ExtensionOf(i), ExtensionOf(record.path));
            EXPECT_EQ(record.identity.SameFileAs(FileIdentity{7, 42}), record.size == 3);
            EXPECT_EQ(record.compressed != 0, record.size == 9);
            EXPECT_EQ(record.notEmpty != 0, record.size == 17);
        }
    }
    list.Sort(RecordOrder::kSize);
    // After the size sort the order is 1, 3, 5, 9, 17, so flags at positions 0 and 2 drop sizes 1
    // and 5.
    list.RemoveFlagged({true, false, true, false, false});  // sizes 1 and 5 go
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{pathBySize.at(3), pathBySize.at(9), pathBySize.at(17)}));
}

// Many records and names: past the first block of records and of names, every one still reads
// back, and records taken out free their blocks.
TEST(FileRecordList, HoldsManyRecordsInBlocks) {
    FileRecordList list;
    const std::uint32_t root = list.AddRootFolder(std::string("/many") + kPathSeparator);
    const std::string padding(40, 'n');
    // Each name is 40 'n's followed by its number.
    constexpr std::size_t kCount = 60000;  // about 3 MB of names, 14 blocks of records
    CompactRecord fields;
    for (std::size_t i = 0; i < kCount; ++i) {
        fields.size = i;
        list.Append(root, padding + std::to_string(i), fields);
    }
    ASSERT_EQ(list.Count(), kCount);
    // Checks every 997th record, which spreads the checks over every block.
    for (std::size_t i = 0; i < kCount; i += 997) {
        EXPECT_EQ(list.NameOf(i), padding + std::to_string(i));
        EXPECT_EQ(list.At(i).size, i);
    }
    std::vector<bool> flagged(kCount, false);
    for (std::size_t i = 0; i < kCount; ++i) {
        // Keeps indexes that divide by 3: 20,000 of 60,000 records remain.
        flagged[i] = i % 3 != 0;
    }
    list.RemoveFlagged(flagged);
    ASSERT_EQ(list.Count(), kCount / 3);
    // The last record kept is index 59,997, that is kCount - 3.
    EXPECT_EQ(list.NameOf(list.Count() - 1), padding + std::to_string(kCount - 3));
    // Long names (up to the longest a file system allows) read back whole.
    for (const std::size_t length : {127u, 128u, 255u, 765u}) {
        list.Append(root, std::string(length, 'L'), fields);
        EXPECT_EQ(list.NameOf(list.Count() - 1), std::string(length, 'L'));
    }
    // A name of 2 MB is refused with std::length_error instead of being stored.
    EXPECT_THROW(list.Append(root, std::string(2u << 20, 'x'), fields), std::length_error);
}

TEST(FileRecordList, RemoveFlaggedKeepsTheOrderOfTheRest) {
    FileRecordList list;
    for (const char* path : {"a", "b", "c", "d", "e"}) {
        list.Append(Record(path));
    }
    // Drops a and c. b, d and e keep their order.
    list.RemoveFlagged({true, false, true, false, false});
    EXPECT_EQ(PathsOf(list), (std::vector<std::string>{"b", "d", "e"}));
}

}  // namespace
}  // namespace tw
