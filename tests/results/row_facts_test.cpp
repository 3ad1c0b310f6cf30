// What a new row takes from its attributes and from the file system: colours, the size on
// disk of a listed path, its times; and how the header shares its width among the columns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "results/column_arrange.h"
#include "results/operations/compress_rows.h"
#include "results/operations/scripted_operations.h"
#include "results/path_row.h"
#include "results/row_colours.h"
#include "search/search_walk.h"
#include "support/scripted_file_system.h"

namespace tw {
namespace {

// The settings give each attribute kind its own text colour, 1 to 6, so the colour in the result
// names the rule that won. The cases rank them: system over compressed, compressed over read-only,
// read-only over hidden, and hidden over archive. A given colour of 0 falls back to the setting.
// For a plain file, nonzero given colours are kept.
TEST(RowColours, FirstMatchingAttributeWins) {
    ListColours settings;
    settings.background = 0xFFFFFF;
    settings.defaultText = 0x000001;
    settings.systemFile = 0x000002;
    settings.compressedFile = 0x000003;
    settings.readOnlyFile = 0x000004;
    settings.hiddenFile = 0x000005;
    settings.archiveFile = 0x000006;
    // `background` and `text` are the row's given colours, with 0 meaning none given; `expected`
    // lists the text colour first and then the background.
    struct Case {
        const char* name;
        std::uint8_t attributes;
        bool compressed;
        std::uint32_t background, text;
        RowColours expected;
    };
    const Case cases[] = {
        {"plain file takes the defaults", 0, false, 0, 0, {0x000001, 0xFFFFFF}},
        {"given colours stay", 0, false, 0xABCDEF, 0x123456, {0x123456, 0xABCDEF}},
        {"compressed system file is a system file", kAttrSystem, true, 0, 0, {2, 0xFFFFFF}},
        {"compressed outranks read-only", kAttrReadOnly, true, 0, 0, {3, 0xFFFFFF}},
        {"hidden read-only is read-only", kAttrReadOnly | kAttrHidden, false, 0, 0, {4, 0xFFFFFF}},
        {"hidden", kAttrHidden | kAttrArchive, false, 0, 0, {5, 0xFFFFFF}},
        {"archive replaces a given text colour",
         kAttrArchive,
         false,
         0x010101,
         0x123456,
         {6, 0x010101}},
    };
    for (const Case& c : cases) {
        // Arguments go in the order attributes, compressed flag, background, text, settings; the
        // Case fields hold background before text.
        const RowColours colours =
            ChooseRowColours(c.attributes, c.compressed, c.background, c.text, settings);
        EXPECT_EQ(colours.text, c.expected.text) << c.name;
        EXPECT_EQ(colours.background, c.expected.background) << c.name;
    }
}

// `files_` is a new scripted file system for each test, and `At` names an entry directly under its
// root.
class PathRowTest : public testing::Test {
  protected:
    std::string At(const std::string& name) const {
        return test::ScriptedRoot() + kPathSeparator + name;
    }
    test::CScriptedFileSystem files_;
};

// Size on disk is the size rounded up to whole 4096-byte clusters: 0 stays 0, 1 becomes 4096, 8192
// stays 8192 and 8193 becomes 12288. For a compressed file the compressed size is rounded instead,
// so "packed" counts (5 GiB + 1) as 5 GiB + 4096.
TEST_F(PathRowTest, SizeOnDiskIsWholeClustersOfTheStoredSize) {
    files_.SetVolume({true, 4096});
    files_.AddFile(At("empty"), "");
    files_.AddFile(At("one"), "x");
    files_.AddFile(At("two"), std::string(8192, 'x'));
    files_.AddFile(At("twoplus"), std::string(8193, 'x'));
    const std::uint64_t huge = 6ULL << 30;  // above 4 GiB: no 32-bit part may be lost
    files_.AddSizedFile(At("packed"), huge);
    // The compressed size is one byte past a cluster boundary, so the rounding must add a whole
    // cluster.
    files_.SetCompressed(At("packed"), (5ULL << 30) + 1);
    // Just above 2 GiB, so the size does not fit a signed 32-bit value.
    files_.AddSizedFile(At("large"), (2ULL << 30) + 5);
    struct Case {
        const char* name;
        std::uint64_t size;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"empty", 0, 0},
        {"one", 1, 4096},
        {"two", 8192, 8192},
        {"twoplus", 8193, 12288},
        {"packed", huge, (5ULL << 30) + 4096},
        {"large", (2ULL << 30) + 5, (2ULL << 30) + 4096},
    };
    for (const Case& c : cases) {
        // The size passed in is what `record->size` reports; the record is only checked for being
        // present.
        const auto record = ReadPathRecord(files_, At(c.name), 0, c.size);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->size, c.size) << c.name;
        EXPECT_EQ(record->sizeOnDisk, c.expected) << c.name;
    }
    EXPECT_TRUE(ReadPathRecord(files_, At("packed"), 0, huge)->compressed);
}

TEST_F(PathRowTest, SystemFoldersAndPathsWithoutNameAreNotListed) {
    files_.AddFolder(At("sys"), kAttrSystem | kAttrDirectory);
    // The times are given in the order creation, last access, last write, as the assertions below
    // show.
    files_.AddFile(At("gone"), "x", 0, FileTimes{1, 2, 3});
    // A folder that carries the system attribute in the attributes passed in is refused.
    EXPECT_FALSE(ReadPathRecord(files_, At("sys"), kAttrSystem | kAttrDirectory, 0));
    // A path that ends in a separator has no name, so it is refused even without the system
    // attribute.
    EXPECT_FALSE(ReadPathRecord(files_, At("sys") + kPathSeparator, kAttrDirectory, 0));
    // A system file (not a folder) is listed.
    EXPECT_TRUE(ReadPathRecord(files_, At("gone"), kAttrSystem, 1));

    // The times come from the file system, not from the arguments.
    const auto known = ReadPathRecord(files_, At("gone"), 0, 1);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->creation, 1u);
    EXPECT_EQ(known->lastWrite, 3u);
    // A file whose status cannot be read is still listed, without times.
    const auto unknown = ReadPathRecord(files_, At("missing"), 0, 1);
    ASSERT_TRUE(unknown);
    // The sum is 0 only when all three times are 0.
    EXPECT_EQ(unknown->creation + unknown->lastAccess + unknown->lastWrite, 0u);
}

// ReadSavedRow takes a saved {path, group key} pair and the kind of list, and reads everything
// else from the file system. The 5000 bytes fill two clusters, which gives 8192.
TEST_F(PathRowTest, SavedRowsComeBackAsTheyAreNow) {
    files_.SetVolume({true, 4096});
    files_.AddFile(At("kept.bin"), std::string(5000, 'k'), kAttrArchive | kAttrHidden,
                   FileTimes{10, 20, 30});
    files_.AddFolder(At("sys"), kAttrSystem | kAttrDirectory);
    const auto identical = ReadSavedRow(files_, {At("kept.bin"), 77}, ResultListKind::kDuplicates);
    ASSERT_TRUE(identical);
    EXPECT_EQ(identical->list, ResultListKind::kDuplicates);
    EXPECT_EQ(identical->groupKey, 77u);
    EXPECT_EQ(identical->record.path, At("kept.bin"));
    EXPECT_EQ(identical->record.size, 5000u);
    EXPECT_EQ(identical->record.sizeOnDisk, 8192u);
    EXPECT_EQ(identical->record.attributes, kAttrArchive | kAttrHidden);
    EXPECT_EQ(identical->record.lastWrite, 30u);
    // Only the identical list keeps a group key.
    EXPECT_EQ(ReadSavedRow(files_, {At("kept.bin"), 77}, ResultListKind::kMask)->groupKey, 0u);
    // A saved path that no longer exists gives no row.
    EXPECT_FALSE(ReadSavedRow(files_, {At("gone.bin"), 0}, ResultListKind::kSize));
    // A saved system folder is refused, the same way as in ReadPathRecord.
    EXPECT_FALSE(ReadSavedRow(files_, {At("sys"), 0}, ResultListKind::kSize));
}

// The walk, a row read back from a path and a row just compressed count the same space for the
// same file; a compressed file whose content the file system keeps in no cluster takes none.
TEST_F(PathRowTest, SizeOnDiskAgreesWhereverItIsCounted) {
    files_.SetVolume({true, 4096});
    struct Case {
        const char* name;
        std::uint64_t size;
        std::uint64_t compressedTo;
        std::uint64_t expected;
    };
    // Size on disk counts compressed sizes: 0 bytes give no cluster, 1200 gives one cluster
    // (4096), and 40961 gives 11 clusters (45056), one more than the 10 that 40960 would fill.
    const Case cases[] = {
        {"zeros.bin", 100000, 0, 0},
        {"text.bin", 100000, 1200, 4096},
        {"big.bin", 100000, 40961, 45056},
    };
    // `compressTo` tells the scripted operations how small each path becomes when it is
    // compressed.
    test::CScriptedOperations operations(files_);
    std::vector<CheckedRow> rows;
    for (const Case& c : cases) {
        files_.AddSizedFile(At(c.name), c.size);
        operations.compressTo[At(c.name)] = c.compressedTo;
        // Each CheckedRow pairs its index with its path, and the index equals the index of its
        // case.
        rows.push_back({rows.size(), At(c.name)});
    }
    // The report keeps each handed-over row's size on disk under its row index, and Progress
    // returns its own progress object.
    struct CCompressed : IOperationReport<CompressedRow> {
        std::map<std::size_t, std::uint64_t> sizes;
        OperationProgress progress;
        OperationProgress& Progress() override { return progress; }
        void HandOver(CompressedRow&& row) override { sizes[row.row] = row.sizeOnDisk; }
    } compressed;
    CompressTargets(rows, files_, operations, compressed);

    // The walker reads the same scripted file system that the compression has just changed.
    CFolderWalker walker(files_, nullptr);
    FileRecordList walked;
    std::uint64_t total = 0;
    std::uint64_t totalOnDisk = 0;
    // The "*.*" mask takes every file under the root. The two totals are filled in by the walk but
    // are not checked here.
    walker.WalkForSearch(test::ScriptedRoot() + kPathSeparator, "*.*", total, totalOnDisk, &walked);
    std::map<std::string, std::uint64_t> walkedSizes;
    for (const FileRecord& record : walked)
        walkedSizes[record.path] = record.sizeOnDisk;

    // For each file, the size from compression, the size from the walk and the size from reading
    // the path must all equal the expected size.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(compressed.sizes[i], c.expected) << c.name;
        EXPECT_EQ(walkedSizes[At(c.name)], c.expected) << c.name;
        EXPECT_EQ(ReadPathRecord(files_, At(c.name), 0, c.size)->sizeOnDisk, c.expected) << c.name;
    }
}

// Where widths are scaled, the cases end with a sum 16 less than `headerWidth` (800 of 816, 300 of
// 316, 350 of 366, 30 of 46). `fixed` is the index of the column that keeps its width, and -1
// means none.
TEST(ArrangeColumnWidths, SharesTheHeaderWidthInProportion) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        int fixed;
        int headerWidth;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"eight new columns fill the width", std::vector<int>(8, 30), -1, 816,
         std::vector<int>(8, 100)},
        {"proportions kept, integer rounding", {100, 200, 100}, -1, 316, {75, 150, 75}},
        {"the dragged column keeps its width", {50, 200, 100}, 0, 366, {50, 200, 100}},
        {"others share the rest", {150, 200, 100}, 0, 366, {150, 133, 66}},
        {"already fitting stays", {10, 20}, -1, 46, {10, 20}},
        {"no width to scale", {0, 0}, -1, 500, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> widths = c.widths;
        ArrangeColumnWidths(widths, c.fixed, c.headerWidth);
        EXPECT_EQ(widths, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tw
