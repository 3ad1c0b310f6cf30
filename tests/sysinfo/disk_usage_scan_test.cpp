/*
 * Tests ScanDiskUsage over scripted file systems. It checks how sizes and sizes on disk add up
 * into every folder above, and that links are listed but never entered. Further tests cover names
 * with a leading dot, sizes beyond 32 bits, stored sizes for marked files, files with several
 * names, unreadable folders, cancelling, and a chain of folders too deep for recursion.
 * CFileSystemProbe sits between the scan and the scripted file system: it records what is listed
 * and asked, and can refuse folders, hide identities or run a hook on each entry. CDeepFileSystem
 * makes up its folder chain as it is listed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sysinfo/disk_usage_scan.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;
using test::ScriptedRoot;

// Each entry of a tree by its full path.
std::map<std::string, EntryIndex> ByPath(const DiskUsageTree& tree) {
    // Lets tests find entries by full path rather than by index, since the scan decides the order
    // of indices.
    std::map<std::string, EntryIndex> entries;
    for (EntryIndex index = 0; index < tree.Count(); ++index) {
        entries[tree.FullPath(index)] = index;
    }
    return entries;
}

// Passes every call through to a scripted file system and lets a test step in.
class CFileSystemProbe : public IFileSystem {
  public:
    explicit CFileSystemProbe(IFileSystem& inner) : inner_(inner) {}

    // Runs before the entry reaches the scan, so a test can act in the middle of a listing, for
    // example to cancel.
    std::function<void(const std::string& folder, const DirEntry& entry)> onEntry;
    // Folders, each ending in the separator, whose listing fails without asking the inner file
    // system.
    std::set<std::string> unreadable;
    // Zeroes the link count and identity, as a listing does when it cannot tell that two names are
    // one file.
    bool hideIdentities = false;
    // Every folder passed to List, in order, refused ones included.
    std::vector<std::string> listed;

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& deliver) override {
        listed.push_back(folder);
        if (unreadable.count(folder)) {
            // 5 is the same code CUnlistableFolders returns for a refused folder.
            return 5;
        }
        return inner_.List(folder, pattern, [&](const DirEntry& entry) {
            // The entry is copied because the delivered one is const; only the scan sees the
            // changes.
            DirEntry copy = entry;
            if (hideIdentities) {
                copy.linkCount = 0;
                copy.identity = {};
            }
            if (onEntry) {
                onEntry(folder, copy);
            }
            return deliver(copy);
        });
    }
    bool GetInfo(const std::string& path, DirEntry& info) override {
        return inner_.GetInfo(path, info);
    }
    std::string VolumeKey(const std::string& path) override { return inner_.VolumeKey(path); }
    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override {
        return inner_.GetVolumeInfo(path, info);
    }
    bool IsCompressed(const std::string& path) override {
        ++compressionQueries;
        return inner_.IsCompressed(path);
    }
    bool GetCompressedSize(const std::string& path, std::uint64_t& size) override {
        storedSizeQueries.insert(path);
        return inner_.GetCompressedSize(path, size);
    }
    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        ++opens;
        return inner_.OpenForRead(path, error);
    }

    // Counts of calls, used to prove that the scan opens nothing and asks for compression nothing.
    int compressionQueries = 0;
    int opens = 0;
    std::set<std::string> storedSizeQueries;

  private:
    IFileSystem& inner_;
};

TEST(DiskUsageScan, TotalsFilesIntoEveryFolderAboveThem) {
    CScriptedFileSystem fs;
    // 4096-byte clusters on a volume of 1000000000 bytes, which the tree keeps as volumeBytes.
    fs.SetVolume({false, 4096, 1000000000});
    fs.AddSizedFile(ScriptedPath("a/b/one.bin"), 1);
    fs.AddSizedFile(ScriptedPath("a/b/two.bin"), 8192);
    fs.AddSizedFile(ScriptedPath("a/three.bin"), 0);
    fs.AddSizedFile(ScriptedPath("huge.iso"), 5000000000ULL);
    fs.AddFolder(ScriptedPath("empty"));

    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    // Eight entries: the root, a, a/b, its two files, a/three.bin, huge.iso and the empty folder.
    ASSERT_EQ(tree.Count(), 8u);
    EXPECT_FALSE(tree.incomplete);
    EXPECT_EQ(tree.FullPath(DiskUsageTree::Root()), ScriptedRoot());
    EXPECT_EQ(tree.volumeBytes, 1000000000u);
    const DiskUsageEntry& one = tree[at[ScriptedPath("a/b/one.bin")]];
    EXPECT_EQ(one.Size(), 1u);
    EXPECT_EQ(one.SizeOnDisk(), 4096u);
    EXPECT_EQ(one.Slack(), 4095u);
    EXPECT_EQ(tree[at[ScriptedPath("a/b/two.bin")]].Slack(), 0u);
    EXPECT_EQ(tree[at[ScriptedPath("a/three.bin")]].SizeOnDisk(), 0u);
    const DiskUsageEntry& b = tree[at[ScriptedPath("a/b")]];
    EXPECT_TRUE(b.IsFolder());
    EXPECT_EQ(b.Size(), 8193u);
    // b takes 4096 for one.bin plus 8192 for two.bin. three.bin, at 0 bytes, takes nothing, so a
    // has the same totals.
    EXPECT_EQ(b.SizeOnDisk(), 12288u);
    EXPECT_EQ(tree[at[ScriptedPath("a")]].Size(), 8193u);
    EXPECT_EQ(tree[at[ScriptedPath("empty")]].Size(), 0u);
    const DiskUsageEntry& root = tree[DiskUsageTree::Root()];
    EXPECT_EQ(root.Size(), 5000000000ULL + 8193);
    // huge.iso rounds up to 1220704 clusters of 4096, which is 5000003584 bytes.
    EXPECT_EQ(root.SizeOnDisk(), 5000003584ULL + 12288);
    EXPECT_EQ(tree.ChildCount(DiskUsageTree::Root()), 3u);
    EXPECT_EQ(tree.Name(at[ScriptedPath("huge.iso")]), "huge.iso");
}

TEST(DiskUsageScan, ListsLinksWithSizeZeroAndNeverEntersThem) {
    CScriptedFileSystem fs;
    fs.AddFolder(ScriptedPath("junction"), kAttrReparsePoint);
    fs.AddSizedFile(ScriptedPath("junction/inside.bin"), 1000);
    fs.AddSizedFile(ScriptedPath("file-link"), 777, kAttrReparsePoint);
    fs.AddSizedFile(ScriptedPath("real.bin"), 10);
    CFileSystemProbe probe(fs);

    const DiskUsageTree tree = ScanDiskUsage(probe, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    EXPECT_EQ(at.count(ScriptedPath("junction/inside.bin")), 0u);
    // Only the root was listed: the junction is a reparse point, so the scan never asks for its
    // content.
    EXPECT_EQ(probe.listed, std::vector<std::string>{ScriptedFolder()});
    for (const char* link : {"junction", "file-link"}) {
        const DiskUsageEntry& entry = tree[at.at(ScriptedPath(link))];
        EXPECT_TRUE(entry.flags & kUsageLink) << link;
        EXPECT_FALSE(entry.IsFolder()) << link;
        EXPECT_EQ(entry.Size(), 0u) << link;
        EXPECT_EQ(entry.SizeOnDisk(), 0u) << link;
    }
    // The 777 bytes of the file link do not count, so the root has only real.bin's 10.
    EXPECT_EQ(tree[DiskUsageTree::Root()].Size(), 10u);
}

TEST(DiskUsageScan, CountsNamesThatStartWithADot) {
    CScriptedFileSystem fs;
    fs.AddSizedFile(ScriptedPath(".git/objects/pack.bin"), 3000);
    fs.AddSizedFile(ScriptedPath(".profile"), 200);
    fs.AddSizedFile(ScriptedPath("..."), 5);
    fs.AddSizedFile(ScriptedPath("plain"), 1);

    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    EXPECT_EQ(tree[at.at(ScriptedPath(".git"))].Size(), 3000u);
    EXPECT_TRUE(at.count(ScriptedPath(".profile")));
    EXPECT_TRUE(at.count(ScriptedPath("...")));
    // 3000 + 200 + 5 + 1: none of the dot names is skipped as "." or ".." would be.
    EXPECT_EQ(tree[DiskUsageTree::Root()].Size(), 3206u);
    // The root, .git, objects, pack.bin, .profile, "..." and plain.
    EXPECT_EQ(tree.Count(), 7u);
}

TEST(DiskUsageScan, KeepsSlackAndSizesBeyondThirtyTwoBits) {
    CScriptedFileSystem fs;
    // Sizes on disk of whole clusters go past 4 GiB with only a few files.
    fs.SetVolume({false, 0x80000000u});  // 2 GiB clusters: each 1-byte file loses 2 GiB - 1
    for (const char* name : {"d/a", "d/b", "d/c"}) {
        fs.AddSizedFile(ScriptedPath(name), 1);
    }
    fs.AddSizedFile(ScriptedPath("d/big"), 0x100000001ULL);

    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    EXPECT_EQ(tree[at.at(ScriptedPath("d/a"))].Slack(), 0x7FFFFFFFu);
    // 0x100000001 bytes need three clusters of 0x80000000, which is 0x180000000.
    EXPECT_EQ(tree[at.at(ScriptedPath("d/big"))].SizeOnDisk(), 0x180000000ULL);
    const DiskUsageEntry& d = tree[at.at(ScriptedPath("d"))];
    EXPECT_EQ(d.Size(), 0x100000004ULL);
    // Three one-cluster files plus the three clusters of big give 6 × 0x80000000.
    EXPECT_EQ(d.SizeOnDisk(), 0x300000000ULL);
    EXPECT_EQ(d.Slack(), 0x300000000ULL - 0x100000004ULL);  // above 4 GiB
}

TEST(DiskUsageScan, StoredSizesOnlyForFilesTheListingMarks) {
    CScriptedFileSystem fs;
    // Compressed and offline files get their size on disk from GetCompressedSize, rounded up to
    // whole clusters.
    fs.SetVolume({true, 4096});
    fs.AddSizedFile(ScriptedPath("packed.log"), 100000, kAttrCompressed | kAttrReadOnly);
    fs.SetCompressed(ScriptedPath("packed.log"), 1000);
    fs.AddSizedFile(ScriptedPath("cloud.doc"), 50000, kAttrRecallOnDataAccess);
    fs.SetCompressed(ScriptedPath("cloud.doc"), 0);
    // Compressed on the volume but not marked in the listing: the attributes decide.
    fs.AddSizedFile(ScriptedPath("unmarked.txt"), 5000);
    fs.SetCompressed(ScriptedPath("unmarked.txt"), 10);
    CFileSystemProbe probe(fs);

    const DiskUsageTree tree = ScanDiskUsage(probe, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    const DiskUsageEntry& packed = tree[at.at(ScriptedPath("packed.log"))];
    EXPECT_EQ(packed.Size(), 100000u);
    // A stored size of 1000 rounds up to one cluster. Slack stays 0 even though the file's size is
    // far above its size on disk.
    EXPECT_EQ(packed.SizeOnDisk(), 4096u);
    EXPECT_EQ(packed.Slack(), 0u);
    EXPECT_TRUE(packed.flags & kUsageStoredSize);
    EXPECT_EQ(packed.attributes, kAttrReadOnly);  // the low byte only
    // The stored size of 0 is kept for the file marked kAttrRecallOnDataAccess.
    EXPECT_EQ(tree[at.at(ScriptedPath("cloud.doc"))].SizeOnDisk(), 0u);
    // Not marked, so no stored size is asked for: 5000 bytes round up to two clusters, whatever
    // its compressed size.
    EXPECT_EQ(tree[at.at(ScriptedPath("unmarked.txt"))].SizeOnDisk(), 8192u);
    EXPECT_EQ(tree[DiskUsageTree::Root()].SizeOnDisk(), 4096u + 8192u);
    // Nothing was opened, not even to ask for the compression state.
    EXPECT_EQ(probe.opens, 0);
    EXPECT_EQ(probe.compressionQueries, 0);
    EXPECT_EQ(probe.storedSizeQueries,
              (std::set<std::string>{ScriptedPath("packed.log"), ScriptedPath("cloud.doc")}));
}

TEST(DiskUsageScan, CountsAFileWithSeveralNamesOnceWhenTheListingSaysSo) {
    CScriptedFileSystem fs;
    fs.AddSizedFile(ScriptedPath("a/data.bin"), 10000);
    fs.AddHardLink(ScriptedPath("a/data.bin"), ScriptedPath("b/data.bin"));
    fs.AddSizedFile(ScriptedPath("b/own.bin"), 7);

    const DiskUsageTree once = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    // The scripted hard link shares identity with the original, so 10000 is counted once and 7 is
    // added.
    EXPECT_EQ(once[DiskUsageTree::Root()].Size(), 10007u);
    auto at = ByPath(once);
    const DiskUsageEntry& a = once[at.at(ScriptedPath("a/data.bin"))];
    const DiskUsageEntry& b = once[at.at(ScriptedPath("b/data.bin"))];
    EXPECT_EQ(a.Size() + b.Size(), 10000u);
    EXPECT_NE((a.flags | b.flags) & kUsageOtherName, 0);
    // The name that got size 0 is the one flagged kUsageOtherName.
    EXPECT_EQ(a.Size() == 0 ? a.flags & kUsageOtherName : b.flags & kUsageOtherName,
              kUsageOtherName);

    CFileSystemProbe blind(fs);  // a listing that does not tell, as on Windows
    blind.hideIdentities = true;
    const DiskUsageTree perName = ScanDiskUsage(blind, ScriptedFolder(), nullptr);
    // Without identities each name counts its own 10000, giving 20007.
    EXPECT_EQ(perName[DiskUsageTree::Root()].Size(), 20007u);
}

TEST(DiskUsageScan, AFolderThatCannotBeListedCountsAsEmpty) {
    CScriptedFileSystem fs;
    fs.AddSizedFile(ScriptedPath("locked/secret.bin"), 500);
    fs.AddSizedFile(ScriptedPath("open/file.bin"), 20);
    CFileSystemProbe probe(fs);
    probe.unreadable.insert(ScriptedFolder("locked"));

    const DiskUsageTree tree = ScanDiskUsage(probe, ScriptedFolder(), nullptr);
    auto at = ByPath(tree);
    const DiskUsageEntry& locked = tree[at.at(ScriptedPath("locked"))];
    // The folder is flagged and counts as empty, yet the tree is not marked incomplete.
    EXPECT_TRUE(locked.flags & kUsageUnreadable);
    EXPECT_EQ(locked.Size(), 0u);
    EXPECT_EQ(tree[DiskUsageTree::Root()].Size(), 20u);
    EXPECT_FALSE(tree.incomplete);
}

TEST(DiskUsageScan, StopsAtTheNextEntryAfterCancelAndKeepsWhatItCounted) {
    CScriptedFileSystem fs;
    for (const char* name : {"a/1", "a/2", "a/3", "a/4", "b/1", "c/1"}) {
        fs.AddSizedFile(ScriptedPath(name), 100);
    }
    CFileSystemProbe probe(fs);
    OperationProgress progress;
    int seen = 0;
    probe.onEntry = [&](const std::string& folder, const DirEntry&) {
        // Cancels while the third file of a is being delivered, so only a/1 and a/2 are counted.
        if (folder == ScriptedFolder("a") && ++seen == 3) {
            progress.RequestCancel();  // while the third file of a is being delivered
        }
    };

    const DiskUsageTree tree = ScanDiskUsage(probe, ScriptedFolder(), &progress);
    EXPECT_TRUE(tree.incomplete);
    auto at = ByPath(tree);
    // The root's three folders and the two files of "a" before the cancel; nothing after it.
    EXPECT_EQ(tree.Count(), 1u + 3u + 2u);
    // The root listing finished, delivering a, b and c, and a was the only folder listed after it;
    // b and c stay empty.
    EXPECT_EQ(probe.listed.size(), 2u);
    EXPECT_EQ(tree[at.at(ScriptedPath("a"))].Size(), 200u);
    EXPECT_EQ(tree[DiskUsageTree::Root()].Size(), 200u);
    // The progress line shows the folder being listed when the scan stopped.
    EXPECT_EQ(*progress.Line2(), ScriptedFolder("a"));

    OperationProgress cancelled;
    cancelled.RequestCancel();
    // With a cancel already requested, only the root exists and the tree is marked incomplete.
    const DiskUsageTree nothing = ScanDiskUsage(fs, ScriptedFolder(), &cancelled);
    EXPECT_TRUE(nothing.incomplete);
    EXPECT_EQ(nothing.Count(), 1u);
}

// A chain of folders "d" as deep as asked, with one file at the bottom; made up as it is listed.
class CDeepFileSystem final : public IFileSystem {
  public:
    CDeepFileSystem(std::string root, std::size_t depth) : root_(std::move(root)), depth_(depth) {}
    int List(const std::string& folder, std::string_view,
             const std::function<bool(const DirEntry&)>& deliver) override {
        // Each level adds "d" and a separator, two characters, to the folder's path, so its depth
        // below the root is half the added length.
        const std::size_t level = (folder.size() - root_.size()) / 2;
        DirEntry entry;
        // A folder above the bottom holds one folder "d"; the folder at depth_ holds only a
        // 42-byte file.
        if (level < depth_) {
            entry.name = "d";
            entry.attributes = kAttrDirectory;
        } else {
            entry.name = "bottom.bin";
            entry.size = 42;
        }
        deliver(entry);
        return 0;
    }
    bool GetInfo(const std::string&, DirEntry&) override { return false; }
    std::string VolumeKey(const std::string&) override { return "deep"; }
    bool GetVolumeInfo(const std::string&, VolumeInfo& info) override {
        // 512-byte clusters: the 42-byte file takes 512 bytes on disk.
        info = {false, 512};
        return true;
    }
    bool IsCompressed(const std::string&) override { return false; }
    bool GetCompressedSize(const std::string&, std::uint64_t&) override { return false; }
    std::unique_ptr<IFileReader> OpenForRead(const std::string&, int*) override { return nullptr; }

  private:
    std::string root_;
    std::size_t depth_;
};

TEST(DiskUsageScan, WalksTreesFarDeeperThanAThreadStackWouldAllowRecursion) {
    constexpr std::size_t kDepth = 100000;
    CDeepFileSystem fs(ScriptedFolder(), kDepth);
    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);
    // The root, 100000 folders and the one file.
    EXPECT_EQ(tree.Count(), kDepth + 2);
    EXPECT_EQ(tree[DiskUsageTree::Root()].Size(), 42u);
    EXPECT_EQ(tree[DiskUsageTree::Root()].SizeOnDisk(), 512u);
    const std::string deepest = tree.FullPath(tree.Count() - 1);
    // The deepest path is the root folder, "d" plus a separator at each level, and "bottom.bin",
    // which is 10 characters.
    EXPECT_EQ(deepest.size(), ScriptedFolder().size() + 2 * kDepth + 10);
}

}  // namespace
}  // namespace tw
