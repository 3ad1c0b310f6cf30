#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/file_record_list.h"

namespace tw {
namespace {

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

    list.Sort(RecordOrder::kSize);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/a/d.txt", "/y/A.doc", "/x/c", "/x/b.TXT"}));
    list.Sort(RecordOrder::kExtension);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/x/c", "/y/A.doc", "/a/d.txt", "/x/b.TXT"}));
    list.Sort(RecordOrder::kName);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/y/A.doc", "/x/b.TXT", "/x/c", "/a/d.txt"}));
    list.Sort(RecordOrder::kPath);
    EXPECT_EQ(PathsOf(list),
              (std::vector<std::string>{"/a/d.txt", "/x/b.TXT", "/x/c", "/y/A.doc"}));
    list.Sort(RecordOrder::kFoldersFirst);
    EXPECT_EQ(list[0].path, "/x/c");
}

TEST(FileRecordList, SortsARangeAndLeavesTheRestAlone) {
    FileRecordList list;
    for (std::uint64_t size : {9, 3, 2, 1, 0}) {
        list.Append(Record("/f" + std::to_string(size), size));
    }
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
            const std::uint64_t size = shape == 0 ? i : shape == 1 ? kCount - i : 7;
            FileRecord record;
            record.size = size;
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

TEST(FileRecordList, RemoveFlaggedKeepsTheOrderOfTheRest) {
    FileRecordList list;
    for (const char* path : {"a", "b", "c", "d", "e"}) {
        list.Append(Record(path));
    }
    list.RemoveFlagged({true, false, true, false, false});
    EXPECT_EQ(PathsOf(list), (std::vector<std::string>{"b", "d", "e"}));
}

}  // namespace
}  // namespace tw
