/*
 * Drives CFolderWalker over CScriptedFileSystem trees, and once over a real temporary tree, to
 * check what each walk records. The checks cover sizes on disk rounded to the volume's cluster
 * size, folder totals, safe-mode hold-backs, what is left out, compressed marks, volume queries
 * and cancellation. ByPath turns a record list into a map keyed by path, so tests can look records
 * up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "search/search_walk.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;

// A later record with the same path replaces an earlier one. The tests use the map's size to count
// distinct paths.
std::map<std::string, FileRecord> ByPath(const FileRecordList& list) {
    std::map<std::string, FileRecord> records;
    for (const auto& record : list) {
        records[record.path] = record;
    }
    return records;
}

TEST(SearchWalk, RecordsSizesOnDiskWithTheVolumesClusterSize) {
    CScriptedFileSystem fs;
    // With a 1536-byte cluster, 5 bytes take one cluster (1536) and 1537 bytes take two (3072).
    fs.SetVolume({false, 1536});
    fs.AddFile(ScriptedPath("d/small.txt"), std::string(5, 'x'));
    fs.AddFile(ScriptedPath("d/two.txt"), std::string(1537, 'x'));
    // This size is above 2^32, so it checks that sizes and totals survive in 64 bits.
    fs.AddSizedFile(ScriptedPath("d/huge.iso"), 5000000000ULL);
    CFolderWalker walker(fs, nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    // The walk returns 3, the number of files, even though the list also holds the record for d.
    EXPECT_EQ(walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list), 3u);

    auto records = ByPath(list);
    EXPECT_EQ(records[ScriptedPath("d/small.txt")].sizeOnDisk, 1536u);
    EXPECT_EQ(records[ScriptedPath("d/two.txt")].sizeOnDisk, 3072u);
    EXPECT_EQ(records[ScriptedPath("d/huge.iso")].size, 5000000000ULL);
    const FileRecord& folder = records[ScriptedPath("d")];
    EXPECT_TRUE(folder.IsFolder());
    // Each file's size on disk is rounded on its own. The folder's total is therefore 1536 + 3072
    // plus the rounded huge file, not the sum rounded once.
    EXPECT_EQ(folder.size, 5000000000ULL + 5 + 1537);
    EXPECT_EQ(folder.sizeOnDisk, SizeOnDisk(5000000000ULL, 1536) + 1536 + 3072);
    // d is the only folder under the root, so the out-parameters carry the same totals as its
    // record.
    EXPECT_EQ(size, folder.size);
    EXPECT_EQ(onDisk, folder.sizeOnDisk);
    // A folder's record follows the records of its contents.
    EXPECT_EQ(list[list.Count() - 1].path, ScriptedPath("d"));
}

TEST(SearchWalk, SafeModeHoldsBackSystemFilesButCountsTheirSizes) {
    struct Case {
        const char* name;
        std::uint32_t attributes;
        bool heldBack;
    };
    // notedat is held back though it has no dot, and exe.txt is not though its stem is exe. The
    // name test therefore looks at the end of the name, and boot.ini is held back only by its
    // system attribute.
    const std::vector<Case> cases = {
        {"setup.exe", 0, true},
        {"lib.Dll", 0, true},
        {"notedat", 0, true},
        {"data.dat", 0, true},
        {"boot.ini", kAttrSystem, true},
        {"readme.txt", 0, false},
        {"exe.txt", 0, false},
    };
    for (const bool safeMode : {false, true}) {
        for (const auto& c : cases) {
            CScriptedFileSystem fs;
            fs.AddFile(ScriptedPath(std::string("d/") + c.name), "12345", c.attributes);
            CFolderWalker walker(fs, nullptr);
            walker.SetSafeMode(safeMode);
            FileRecordList list;
            std::uint64_t size = 0;
            std::uint64_t onDisk = 0;
            const auto counted = walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list);
            // A held-back file is neither counted nor listed, yet d's size stays 5 in both modes.
            const bool expectHeld = safeMode && c.heldBack;
            EXPECT_EQ(counted, expectHeld ? 0u : 1u) << c.name << " safe=" << safeMode;
            EXPECT_EQ(list.Count(), expectHeld ? 1u : 2u) << c.name;  // the folder always
            EXPECT_EQ(ByPath(list)[ScriptedPath("d")].size, 5u) << c.name;
        }
    }
}

TEST(SearchWalk, LeavesOutDotNamesAndLinksAndKeepsHiddenFoldersOutOfTheRecords) {
    CScriptedFileSystem fs;
    fs.AddFile(ScriptedPath("d/.profile"), "abc");
    fs.AddFile(ScriptedPath("d/.cache/inside.txt"), "abcd");
    fs.AddFolder(ScriptedPath("d/link"), kAttrReparsePoint);
    fs.AddFile(ScriptedPath("d/link/target.txt"), "through the link");
    fs.AddFolder(ScriptedPath("d/hidden"), kAttrHidden);
    fs.AddFile(ScriptedPath("d/hidden/a.txt"), "123456");
    fs.AddFolder(ScriptedPath("d/hidden/sub"));
    fs.AddFile(ScriptedPath("d/hidden/sub/b.txt"), "12");
    fs.AddFile(ScriptedPath("d/plain.txt"), "1");
    CFolderWalker walker(fs, nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    // plain.txt plus the two files below the hidden folder.
    EXPECT_EQ(walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list), 3u);
    auto records = ByPath(list);
    // Only plain.txt and d are recorded. Dot names, the link and its contents, and the hidden
    // folder with its contents are all left out of the list.
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(records.count(ScriptedPath("d/plain.txt")));
    const FileRecord& folder = records[ScriptedPath("d")];
    // The hidden folder's files still add to d's size (1 + 6 + 2). .profile, .cache and the file
    // behind the link add nothing.
    EXPECT_EQ(folder.size, 1u + 6u + 2u);
    EXPECT_TRUE(folder.notEmpty);
}

TEST(SearchWalk, MarksCompressedFilesAndUsesTheirStoredSize) {
    CScriptedFileSystem fs;
    // With compression support and 4096-byte clusters, packed.log's stored 5000 bytes round up to
    // 8192, while plain.log's 20000 bytes round to 20480.
    fs.SetVolume({true, 4096});
    fs.AddFile(ScriptedPath("packed.log"), std::string(20000, 'a'));
    fs.AddFile(ScriptedPath("plain.log"), std::string(20000, 'a'));
    fs.SetCompressed(ScriptedPath("packed.log"), 5000);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    CFolderWalker walker(fs, nullptr);
    walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list);
    auto records = ByPath(list);
    EXPECT_EQ(records[ScriptedPath("packed.log")].compressed, 1);
    EXPECT_EQ(records[ScriptedPath("packed.log")].sizeOnDisk, 8192u);
    EXPECT_EQ(records[ScriptedPath("plain.log")].compressed, 0);
    EXPECT_EQ(records[ScriptedPath("plain.log")].sizeOnDisk, 20480u);

    // Without compression support on the volume nothing is marked.
    fs.SetVolume({false, 4096});
    // A new walker is made so the changed volume details are read.
    CFolderWalker other(fs, nullptr);
    FileRecordList second;
    other.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &second);
    EXPECT_EQ(ByPath(second)[ScriptedPath("packed.log")].compressed, 0);
}

TEST(SearchWalk, AsksForTheVolumeOnceForTwoFoldersOnIt) {
    CScriptedFileSystem fs;
    fs.AddFile(ScriptedPath("a/1.txt"), "1");
    fs.AddFile(ScriptedPath("b/2.txt"), "2");
    CFolderWalker walker(fs, nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    walker.WalkForSearch(ScriptedFolder("a"), "*.*", size, onDisk, &list);
    walker.WalkForSearch(ScriptedFolder("b"), "*.*", size, onDisk, &list);
    // Both folders are on the scripted system's one volume, so the second walk reuses the first
    // answer.
    EXPECT_EQ(fs.VolumeQueries(), 1);
}

TEST(SearchWalk, StopsAfterTheCurrentEntryWhenCancelled) {
    CScriptedFileSystem fs;
    for (int i = 0; i < 10; ++i) {
        fs.AddFile(ScriptedPath("f" + std::to_string(i) + ".txt"), "x");
    }
    OperationProgress progress;
    // Cancel is already set when the walk begins, yet one file is counted, because the check comes
    // after each entry.
    progress.RequestCancel();
    CFolderWalker walker(fs, &progress);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    EXPECT_EQ(walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list), 1u);
}

TEST(FindWalk, RecordsEveryFolderAndFileWithoutSafeModeOrCompressedMark) {
    CScriptedFileSystem fs;
    fs.SetVolume({true, 4096});
    fs.AddFolder(ScriptedPath("hidden"), kAttrHidden);
    fs.AddFile(ScriptedPath("hidden/tool.exe"), "MZ");
    fs.AddFile(ScriptedPath("packed.txt"), "abc");
    fs.SetCompressed(ScriptedPath("packed.txt"), 1);
    fs.AddFile(ScriptedPath(".dot"), "abc");
    CFolderWalker walker(fs, nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    walker.WalkForFind(ScriptedFolder(), "*.*", list, size, onDisk);
    auto records = ByPath(list);
    // The three records are the hidden folder, tool.exe and packed.txt. .dot is left out, while
    // the hidden folder and the executable are kept.
    EXPECT_EQ(records.size(), 3u);
    EXPECT_TRUE(records.count(ScriptedPath("hidden")));
    EXPECT_TRUE(records.count(ScriptedPath("hidden/tool.exe")));
    EXPECT_EQ(records[ScriptedPath("packed.txt")].compressed, 0);
}

TEST(SearchWalk, WalksARealTreeWithoutFollowingLinks) {
    test::TempTree tree;
    tree.Write("top/a.txt", "alpha");
    tree.Write("top/sub/b.txt", "beta!");
    tree.Write("outside/c.txt", "not to be reached");
    // If no link can be made, the link checks below are skipped but the counts must still hold.
    const bool linked = tree.FolderLink("outside", "top/link");
    CFolderWalker walker(SystemFileSystem(), nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    // a.txt and sub/b.txt are the two files, so size is 5 + 5 = 10.
    EXPECT_EQ(walker.WalkForSearch(tree.Path("top") + kPathSeparator, "*.*", size, onDisk, &list),
              2u);
    auto records = ByPath(list);
    // The three records are the two files and top/sub; nothing from outside comes in through the
    // link.
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records[tree.Path("top/sub")].size, 5u);
    EXPECT_EQ(size, 10u);
    // The real cluster size is not known here, so only a lower bound, the file's own size, is
    // checked.
    EXPECT_GE(records[tree.Path("top/a.txt")].sizeOnDisk, 5u);
    if (linked) {
        EXPECT_FALSE(records.count(tree.Path("top/link")));
        EXPECT_FALSE(records.count(tree.Path("top/link/c.txt")));
    }
}

}  // namespace
}  // namespace tw
