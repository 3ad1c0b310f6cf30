/*
 * Tests the disk-usage browsing layer built over a scanned DiskUsageTree. UsageShare turns a part
 * and a reference into a capped figure on a given scale. CompareUsageRows and SortUsageRows order
 * a folder's rows by any column, with the ".." row kept first. CDiskUsageView moves into and out
 * of folders and keeps its sort column. Every tree comes from ScanDiskUsage over a
 * CScriptedFileSystem filled by the test, so sizes, clusters and link attributes are fixed in
 * advance. In the view tests each assertion depends on the folder that the earlier Activate calls
 * left open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "sysinfo/disk_usage_scan.h"
#include "sysinfo/disk_usage_share.h"
#include "sysinfo/disk_usage_view.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;
using test::ScriptedRoot;

TEST(UsageShare, IsCappedAndNeverDividesByZero) {
    struct Case {
        std::uint64_t part;
        std::uint64_t reference;
        std::uint32_t scale;
        std::uint32_t expected;
    };
    // Each row gives part, reference, scale and the expected share. The results truncate: 1 of 101
    // at scale 100 is 100/101, under 1, so 0, and 2 of 3 at scale 1000 is 666, not 667. A part
    // above its reference, as 700 of 50, stops at the scale. A zero reference gives 0 whatever the
    // part. In the last two rows part times scale is larger than 64 bits can hold, so 49 and 500
    // cannot come from a plain 64-bit part * scale / reference.
    const Case cases[] = {
        {512, 512, 100, 100},  // a whole folder in one file: 100, not the 102 of reference / 100
        {30, 50, 100, 60},
        {20, 50, 100, 40},
        {1, 99, 100, 1},
        {1, 101, 100, 0},
        {5, 0, 100, 0},
        {0, 0, 100, 0},
        {0, 7, 100, 0},
        {700, 50, 100, 100},
        {1, 3, 1000, 333},
        {2, 3, 1000, 666},
        {0xFFFFFFFFFFFFFFFFULL / 2, 0xFFFFFFFFFFFFFFFFULL, 100, 49},
        {4000000000000000000ULL, 8000000000000000000ULL, 1000, 500},
    };
    for (const Case& c : cases) {
        // The streamed text names the failing pair, since the loop gives no other trace of which
        // row failed.
        EXPECT_EQ(UsageShare(c.part, c.reference, c.scale), c.expected)
            << c.part << " of " << c.reference;
    }
}

// One folder "t" whose rows stress every rule of the order: folders and files, numbers,
// case, Cyrillic, ties in every figure, empty types.
class UsageOrderTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The second field is the cluster size that the slack test counts on: 1000 bytes, so a
        // 1-byte file wastes 999.
        fs_.SetVolume({false, 1000});
        // "10" and "9" get contents below so their sizes differ, while "abc dir" and "Юла" stay
        // empty and tie at zero in every figure.
        for (const char* folder : {"t/10", "t/9", "t/abc dir", "t/Юла"}) {
            fs_.AddFolder(ScriptedPath(folder));
        }
        // 2500 bytes puts folder "10" ahead of every file in descending size, and the 10 bytes in
        // "9" tie it with the many 10-byte files.
        fs_.AddSizedFile(ScriptedPath("t/10/inner"), 2500);
        fs_.AddSizedFile(ScriptedPath("t/9/inner"), 10);
        // Sizes are picked for ties and for slack. Several files share 10 bytes. ".hidden" and
        // "юбка.txt" at 1 byte and "a10.txt" at 1001 bytes each leave 999 bytes of their last
        // cluster unused. "Ёж" at 2000 bytes fills two clusters exactly.
        const std::pair<const char*, std::uint64_t> files[] = {
            {"abc", 10},
            {"ABD", 10},
            {"2abc", 999},
            {"a10.txt", 1001},
            {"a9.txt", 10},
            {"_x", 0},
            {"юбка.txt", 1},
            {"Ёж", 2000},
            {"b.TXT", 1000},
            {".hidden", 1},
            {"abc.txt", 10},
            {"-3 minus", 5},
            // Alike in their first 16 bytes; the last two differ in case alone.
            {"very long name of a file 10.txt", 10},
            {"Very long name of a file 2.txt", 10},
            {"VERY LONG NAME OF A FILE 2.txt", 10},
        };
        for (const auto& [name, size] : files) {
            fs_.AddSizedFile(ScriptedPath(std::string("t/") + name), size);
        }
        // byName_ keeps the last index for a repeated name, as with the two "inner" files. Only
        // "t" and the names of t's own children are looked up, and those are unique.
        tree_ = std::make_unique<DiskUsageTree>(ScanDiskUsage(fs_, ScriptedFolder(), nullptr));
        for (EntryIndex i = 0; i < tree_->Count(); ++i) {
            byName_[std::string(tree_->Name(i))] = i;
        }
        folder_ = byName_.at("t");
        // kUpRow plus the 19 children of "t" gives the 20 rows checked below, in tree order.
        rows_.push_back(kUpRow);
        tree_->ForEachChild(folder_, [this](EntryIndex child) { rows_.push_back(child); });
        // Type names for the tests. A folder gets "Папка", and a name ending in "txt" or "TXT"
        // after its last dot gets "Текст". Everything else gets an empty type, including
        // ".hidden", whose only dot is at index 0, and "abc", which has no dot.
        types_ = [this](EntryIndex entry) -> std::string_view {
            const std::string_view name = tree_->Name(entry);
            if ((*tree_)[entry].IsFolder()) {
                return "Папка";
            }
            const auto dot = name.rfind('.');
            if (dot == std::string_view::npos || dot == 0) {
                return "";
            }
            return name.substr(dot + 1) == "txt" || name.substr(dot + 1) == "TXT" ? "Текст" : "";
        };
    }

    // ".." stands for kUpRow, so whole orders compare against plain string lists.
    std::vector<std::string> Names(const std::vector<EntryIndex>& rows) const {
        std::vector<std::string> names;
        for (const EntryIndex row : rows) {
            names.emplace_back(row == kUpRow ? ".." : tree_->Name(row));
        }
        return names;
    }

    CScriptedFileSystem fs_;
    std::unique_ptr<DiskUsageTree> tree_;
    std::map<std::string, EntryIndex> byName_;
    EntryIndex folder_ = 0;
    std::vector<EntryIndex> rows_;
    UsageTypeNames types_;
};

// For every column in both directions this checks the laws a sort needs. A row equals itself, ".."
// is below every other row, distinct rows never tie, swapping the arguments flips the sign, and
// order carries through all 8000 triples of the 20 rows.
TEST_F(UsageOrderTable, EveryColumnAndDirectionIsAStrictTotalOrderWithUpFirst) {
    ASSERT_EQ(rows_.size(), 20u);
    for (int column = 0; column < kUsageColumnCount; ++column) {
        for (const bool ascending : {true, false}) {
            const UsageOrder order{column, ascending};
            SCOPED_TRACE(testing::Message() << "column " << column << " ascending " << ascending);
            auto compare = [&](EntryIndex a, EntryIndex b) {
                return CompareUsageRows(*tree_, a, b, order, types_);
            };
            for (const EntryIndex a : rows_) {
                EXPECT_EQ(compare(a, a), 0);
                if (a != kUpRow) {
                    EXPECT_LT(compare(kUpRow, a), 0);
                    EXPECT_GT(compare(a, kUpRow), 0);
                }
                for (const EntryIndex b : rows_) {
                    if (a == b) {
                        continue;
                    }
                    const int ab = compare(a, b);
                    const int ba = compare(b, a);
                    // The message names the row that is not "..", since kUpRow has no name in the
                    // tree.
                    EXPECT_NE(ab, 0) << tree_->Name(a == kUpRow ? b : a);
                    EXPECT_TRUE((ab < 0) == (ba > 0));
                    for (const EntryIndex c : rows_) {
                        if (ab < 0 && compare(b, c) < 0) {
                            EXPECT_LT(compare(a, c), 0);
                        }
                    }
                }
            }
            std::vector<EntryIndex> sorted = rows_;
            // Reversing first makes the sort start from an order other than the tree's own.
            std::reverse(sorted.begin(), sorted.end());
            SortUsageRows(*tree_, sorted, order, types_);
            EXPECT_EQ(sorted.front(), kUpRow);
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                EXPECT_LT(compare(sorted[i - 1], sorted[i]), 0);
            }
        }
    }
}

TEST_F(UsageOrderTable, NamesGroupFoldersAndReadLeadingNumbers) {
    // The expected order shows the rules. Folders come before files. Names beginning with a digit
    // come after the others, in numeric order, so 9 comes before 10. A digit later in a name is
    // compared as a character, so "a10.txt" comes before "a9.txt". Case is ignored, except that an
    // all-caps name comes before its mixed-case twin. Latin letters come before Cyrillic ones.
    const std::vector<std::string> ascending = {
        "..",
        "abc dir",
        "Юла",
        "9",
        "10",
        "-3 minus",
        ".hidden",
        "_x",
        "a10.txt",
        "a9.txt",
        "abc",
        "abc.txt",
        "ABD",
        "b.TXT",
        "very long name of a file 10.txt",
        "VERY LONG NAME OF A FILE 2.txt",
        "Very long name of a file 2.txt",
        "Ёж",
        "юбка.txt",
        "2abc",
    };
    std::vector<EntryIndex> rows = rows_;
    SortUsageRows(*tree_, rows, {kUsageName, true}, types_);
    EXPECT_EQ(Names(rows), ascending);
    SortUsageRows(*tree_, rows, {kUsageName, false}, types_);
    // ".." first, then the rest backwards; filled in place, without growing the vector.
    std::vector<std::string> descending(ascending.size());
    descending[0] = "..";
    // rend() - 1 leaves out ascending[0], the "..", which is already in place.
    std::copy(ascending.rbegin(), ascending.rend() - 1, descending.begin() + 1);
    EXPECT_EQ(Names(rows), descending);
}

TEST_F(UsageOrderTable, FiguresSortByValueWithTiesByName) {
    std::vector<EntryIndex> rows = rows_;
    // Sizes descend from 2500 through 2000, 1001, 1000 and 999, but within each tie the rows keep
    // the ascending name order. So folder "9" heads the 10-byte group, and the zero-size group
    // runs "abc dir", "Юла", "_x".
    SortUsageRows(*tree_, rows, {kUsageSize, false}, types_);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"..",
                                                     "10",
                                                     "Ёж",
                                                     "a10.txt",
                                                     "b.TXT",
                                                     "2abc",
                                                     "9",
                                                     "a9.txt",
                                                     "abc",
                                                     "abc.txt",
                                                     "ABD",
                                                     "very long name of a file 10.txt",
                                                     "VERY LONG NAME OF A FILE 2.txt",
                                                     "Very long name of a file 2.txt",
                                                     "-3 minus",
                                                     ".hidden",
                                                     "юбка.txt",
                                                     "abc dir",
                                                     "Юла",
                                                     "_x"}));
    // Slack with 1000-byte clusters: 999 for 1-byte files, 0 for whole clusters and empty ones.
    SortUsageRows(*tree_, rows, {kUsageSlack, false}, types_);
    const auto bySlack = Names(rows);
    // Rows 1 to 4 are the three 999-byte slacks in name order, then "-3 minus", whose 5 bytes
    // leave 995.
    EXPECT_EQ(std::vector<std::string>(bySlack.begin() + 1, bySlack.begin() + 5),
              (std::vector<std::string>{".hidden", "a10.txt", "юбка.txt", "-3 minus"}));
    EXPECT_EQ(bySlack.back(), "Ёж");  // no slack: a whole number of clusters
}

// Folders get "Папка" and most .txt files get "Текст". Ties keep ascending name order in either
// direction, so row 1 is "abc dir" ascending and "a10.txt" descending. Seven files have no type,
// so rows.size() - 8, row 12, is the last row of the second non-empty group, and "2abc", last by
// name, closes the list.
TEST_F(UsageOrderTable, AnEmptyTypeGoesLastBothWays) {
    std::vector<EntryIndex> rows = rows_;
    for (const bool ascending : {true, false}) {
        SortUsageRows(*tree_, rows, {kUsageType, ascending}, types_);
        const auto names = Names(rows);
        EXPECT_EQ(names[1], ascending ? "abc dir" : "a10.txt");
        EXPECT_EQ(names.back(), "2abc");
        EXPECT_EQ(types_(rows.back()), "");
        EXPECT_EQ(types_(rows[rows.size() - 8]), ascending ? "Текст" : "Папка");
    }
}

TEST(DiskUsageView, BrowsesDownAndBackWithTheSameShares) {
    CScriptedFileSystem fs;
    // One-byte clusters make each size on disk equal to its byte size. The 10000 is the capacity
    // that serves as the reference at the top, because rootIsVolume is set below.
    fs.SetVolume({false, 1, 10000});
    fs.AddSizedFile(ScriptedPath("docs/a.txt"), 30);
    fs.AddSizedFile(ScriptedPath("docs/b.txt"), 20);
    fs.AddSizedFile(ScriptedPath("docs/sub/c.txt"), 50);
    fs.AddSizedFile(ScriptedPath("empty/zero.bin"), 0);
    fs.AddSizedFile(ScriptedPath("top.bin"), 900);
    fs.AddFolder(ScriptedPath("link"), kAttrReparsePoint);
    DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    tree.rootIsVolume = true;  // as a drive's root folder
    CDiskUsageView view(std::move(tree));

    // The top: no "..", shares of the volume's capacity, folders first by name.
    EXPECT_EQ(view.Reference(), 10000u);
    ASSERT_EQ(view.RowCount(), 4u);
    // The top rows are docs, empty, link and top.bin. Shares here are per hundred of the capacity:
    // 100 of 10000 gives 1, and 900 gives 9.
    EXPECT_EQ(view.Tree().Name(view.RowEntry(0)), "docs");
    EXPECT_EQ(view.Share(0), 1u);  // 100 of 10000
    EXPECT_EQ(view.Tree().Name(view.RowEntry(3)), "top.bin");
    EXPECT_EQ(view.Share(3), 9u);
    const std::vector<std::uint32_t> topShares = {view.Share(0), view.Share(1), view.Share(2),
                                                  view.Share(3)};

    // A link is not a folder to go into; a file neither.
    EXPECT_EQ(view.Tree().Name(view.RowEntry(2)), "link");  // shown among the folders
    // "link" carries kAttrReparsePoint, so Activate refuses it although it sorts with the folders,
    // and the view stays at the top.
    EXPECT_FALSE(view.Activate(2));
    EXPECT_FALSE(view.Activate(3));
    EXPECT_TRUE(view.AtTop());

    // Into "docs": ".." first, then its rows as shares of the folder's own size on disk (100).
    ASSERT_TRUE(view.Activate(0));
    EXPECT_EQ(view.FolderPath(), ScriptedFolder("docs"));
    EXPECT_EQ(view.Reference(), 100u);
    ASSERT_EQ(view.RowCount(), 4u);
    EXPECT_EQ(view.RowEntry(0), kUpRow);
    EXPECT_EQ(view.FullPath(0), ScriptedRoot());
    EXPECT_EQ(view.FullPath(1), ScriptedPath("docs/sub"));
    EXPECT_EQ(view.Share(1), 50u);
    EXPECT_EQ(view.FullPath(2), ScriptedPath("docs/a.txt"));
    EXPECT_EQ(view.Share(2), 30u);
    EXPECT_EQ(view.Share(3), 20u);

    // Into "sub" and back up twice: the same rows, the same shares.
    ASSERT_TRUE(view.Activate(1));
    EXPECT_EQ(view.Share(1), 100u);
    ASSERT_TRUE(view.Activate(0));
    EXPECT_EQ(view.Share(2), 30u);
    ASSERT_TRUE(view.Activate(0));
    EXPECT_TRUE(view.AtTop());
    EXPECT_EQ(view.RowCount(), 4u);
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(view.Share(row), topShares[row]);
    }

    // A folder of empty files has nothing to share: every row 0.
    ASSERT_TRUE(view.Activate(1));
    EXPECT_EQ(view.Tree().Name(view.Folder()), "empty");
    EXPECT_EQ(view.Reference(), 0u);
    EXPECT_EQ(view.Share(1), 0u);
}

TEST(DiskUsageView, KeepsTheChosenOrderAcrossFolders) {
    CScriptedFileSystem fs;
    fs.AddSizedFile(ScriptedPath("d/small"), 1);
    fs.AddSizedFile(ScriptedPath("d/large"), 100000);
    fs.AddSizedFile(ScriptedPath("d/middle"), 5000);
    fs.AddSizedFile(ScriptedPath("z"), 1);
    CDiskUsageView view(ScanDiskUsage(fs, ScriptedFolder(), nullptr));
    // -1 means no column has been clicked yet.
    EXPECT_EQ(view.SortColumn(), -1);

    // A first click on a column sorts ascending, so the 1-byte "z" beats the 105001-byte "d".
    // Clicking the same column again flips to descending.
    view.ClickColumn(kUsageSize);
    EXPECT_TRUE(view.Ascending());
    EXPECT_EQ(view.Tree().Name(view.RowEntry(0)), "z");
    view.ClickColumn(kUsageSize);
    EXPECT_FALSE(view.Ascending());
    EXPECT_EQ(view.Tree().Name(view.RowEntry(0)), "d");
    // Going into "d" keeps size descending: large, middle, small after "..".
    ASSERT_TRUE(view.Activate(0));
    EXPECT_EQ(view.SortColumn(), kUsageSize);
    std::vector<std::string> names;
    for (std::size_t row = 0; row < view.RowCount(); ++row) {
        names.emplace_back(view.RowEntry(row) == kUpRow ? ".."
                                                        : view.Tree().Name(view.RowEntry(row)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"..", "large", "middle", "small"}));
    // Clicking a different column starts it ascending. "large" is also first by name, and ".."
    // stays at row 0.
    view.ClickColumn(kUsageName);
    EXPECT_TRUE(view.Ascending());
    EXPECT_EQ(view.Tree().Name(view.RowEntry(1)), "large");
    EXPECT_EQ(view.RowEntry(0), kUpRow);
}

}  // namespace
}  // namespace tw
