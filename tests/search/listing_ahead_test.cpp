/*
 * Tests listing folders ahead of the walk. The same scripted tree is walked through a wrapper that
 * says it can list concurrently and through one that says it cannot, and the records, totals and
 * per-folder listing counts must agree. Further tests use a wrapper that refuses every listing
 * made off the walk's thread, and drive CListingAhead directly. Those check the bound on entries
 * held ahead, out-of-order taking, and a missing folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include "search/listing_ahead.h"
#include "search/search_walk.h"
#include "support/forwarding_file_system.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;

// A scripted tree that may be listed from two threads and counts the listings of each folder.
class CCountingFileSystem final : public test::CForwardingFileSystem {
  public:
    // concurrent decides what ListsConcurrently reports, so one tree can be walked with or without
    // listing ahead.
    CCountingFileSystem(CScriptedFileSystem& files, bool concurrent)
        : CForwardingFileSystem(files), concurrent_(concurrent) {}

    bool ListsConcurrently() const override { return concurrent_; }
    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        {
            // The lock is needed because a helper thread may list at the same time as the walk.
            // Counting happens before forwarding, so a listing that fails is still counted.
            std::lock_guard<std::mutex> lock(mutex_);
            ++lists_[folder];
            ++total_;
        }
        return inner_.List(folder, pattern, onEntry);
    }

    // Returns a copy made under the lock, so a caller can read it while a helper is still listing.
    std::map<std::string, int> Lists() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lists_;
    }
    int Total() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return total_;
    }

  private:
    bool concurrent_;
    // mutable so that the const accessors can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, int> lists_;
    int total_ = 0;
};

// More folders than are ever listed ahead, some deep, some empty, with the kinds the walk skips.
void AddWideTree(CScriptedFileSystem& files) {
    // There are 30 top folders with 12 subfolders each. Each subfolder holds an a.txt of top + sub
    // bytes; for example, t2/s3/a.txt is 5 bytes. Subfolders 0, 4 and 8 also hold a file two
    // levels deeper, and subfolder 5 an empty folder.
    for (int top = 0; top < 30; ++top) {
        const std::string folder = "t" + std::to_string(top);
        for (int sub = 0; sub < 12; ++sub) {
            const std::string inner = folder + "/s" + std::to_string(sub);
            files.AddFile(ScriptedPath(inner + "/a.txt"), std::string(top + sub, 'a'));
            if (sub % 4 == 0) {
                files.AddFile(ScriptedPath(inner + "/deep/er/b.bin"), "deep");
            }
            if (sub == 5) {
                files.AddFolder(ScriptedPath(inner + "/empty"));
            }
        }
    }
    files.AddFile(ScriptedPath("t3/.git/config"), "never entered");
    files.AddFolder(ScriptedPath("t4/hidden"), kAttrHidden);
    files.AddFile(ScriptedPath("t4/hidden/c.txt"), "c");
    files.AddFolder(ScriptedPath("t5/link"), kAttrReparsePoint);
}

std::vector<std::string> WalkedRecords(IFileSystem& files) {
    CFolderWalker walker(files, nullptr);
    FileRecordList list;
    std::uint64_t size = 0;
    std::uint64_t onDisk = 0;
    // Each record becomes path, size, notEmpty and attributes, with a final row of the two totals,
    // so comparing the vectors also compares order.
    walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list);
    std::vector<std::string> rows;
    for (const auto& record : list) {
        rows.push_back(record.path + " " + std::to_string(record.size) + " " +
                       std::to_string(record.notEmpty) + " " + std::to_string(record.attributes));
    }
    rows.push_back("total " + std::to_string(size) + " " + std::to_string(onDisk));
    return rows;
}

TEST(ListingAhead, TheWalkFindsWhatListingInTurnFindsAndListsEachFolderOnce) {
    CScriptedFileSystem tree;
    AddWideTree(tree);
    CCountingFileSystem inTurn(tree, false);
    CCountingFileSystem ahead(tree, true);
    const std::vector<std::string> expected = WalkedRecords(inTurn);
    for (int run = 0; run < 5; ++run) {  // the helper's timing differs from run to run
        EXPECT_EQ(WalkedRecords(ahead), expected);
    }
    const auto lists = ahead.Lists();
    EXPECT_EQ(lists, [&] {
        auto once = inTurn.Lists();
        for (auto& [folder, count] : once) {
            count *= 5;
        }
        return once;
    }()) << "a folder listed twice in one walk, or one listed that the walk never enters";
    // Listing keys are folder paths ending with the separator, so these find no listing of .git or
    // of the reparse point.
    EXPECT_EQ(lists.count(ScriptedPath("t3/.git") + kPathSeparator), 0u);
    EXPECT_EQ(lists.count(ScriptedPath("t5/link") + kPathSeparator), 0u);
}

// A scripted tree that may be listed from two threads and has no memory left for a listing
// made on any thread but the walk's.
class CShortOfMemoryAhead final : public test::CForwardingFileSystem {
  public:
    explicit CShortOfMemoryAhead(CScriptedFileSystem& files) : CForwardingFileSystem(files) {}

    bool ListsConcurrently() const override { return true; }
    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        // Every thread except the one that built this object, which is the thread running the
        // walk, is refused with bad_alloc.
        if (std::this_thread::get_id() != walk_) {
            ++refused;
            throw std::bad_alloc();
        }
        return inner_.List(folder, pattern, onEntry);
    }

    std::atomic<int> refused{0};

  private:
    // Captured at construction, on the test's thread.
    const std::thread::id walk_ = std::this_thread::get_id();
};

TEST(ListingAhead, AListingTheHelperCannotMakeIsMadeByTheWalk) {
    CScriptedFileSystem tree;
    AddWideTree(tree);
    CCountingFileSystem inTurn(tree, false);
    CShortOfMemoryAhead shortAhead(tree);
    EXPECT_EQ(WalkedRecords(shortAhead), WalkedRecords(inTurn));
    // The helper stops at its first failure rather than trying every folder.
    EXPECT_LE(shortAhead.refused.load(), 1);
}

TEST(ListingAhead, HoldsABoundedNumberOfEntriesAheadAndListsAFolderOutOfOrderOnTheSpot) {
    constexpr int kFolders = 400;
    constexpr int kFilesEach = 10;
    CScriptedFileSystem tree;
    std::vector<std::string> folders;
    for (int i = 0; i < kFolders; ++i) {
        const std::string name = "f" + std::to_string(i);
        for (int file = 0; file < kFilesEach; ++file) {
            tree.AddFile(ScriptedPath(name + "/" + std::to_string(file) + ".txt"), "x");
        }
        folders.push_back(ScriptedFolder(name));
    }
    CCountingFileSystem files(tree, true);
    CListingAhead listings(files, "*", [](const DirEntry& entry) {
        return (entry.attributes & kAttrDirectory) != 0;
    });
    // The root's 400 folders are taken first.
    ASSERT_EQ(listings.Take(ScriptedFolder()).entries.size(), static_cast<std::size_t>(kFolders));
    // The helper runs ahead, up to its bound.
    if (std::thread::hardware_concurrency() >= 2) {
        // Waits up to about five seconds for any listing beyond the root's.
        for (int wait = 0; wait < 500 && files.Total() <= 1; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(files.Total(), 1) << "nothing listed ahead";
    }
    // The pause lets the helper fill up to its bound before the counts below are checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The root's folders come in the scripted listing's order.
    std::vector<std::string> order;
    tree.List(ScriptedFolder(), "*", [&](const DirEntry& entry) {
        order.push_back(ScriptedFolder() + entry.name + kPathSeparator);
        return true;
    });
    ASSERT_EQ(order.size(), folders.size());
    for (std::size_t taken = 0; taken < order.size(); ++taken) {
        // Listed and not taken yet: within the bound, passed by one listing at most.
        const int ahead = files.Total() - 1 - static_cast<int>(taken);
        EXPECT_LE(ahead * kFilesEach,
                  static_cast<int>(CListingAhead::kMostEntriesAhead) + 2 * kFilesEach);
        const FolderListing listing = listings.Take(order[taken]);
        ASSERT_EQ(listing.entries.size(), static_cast<std::size_t>(kFilesEach)) << order[taken];
        EXPECT_EQ(listing.error, 0);
    }
    // A folder that does not exist comes back with a non-zero error and no entries.
    const FolderListing missing = listings.Take(ScriptedPath("nowhere") + kPathSeparator);
    EXPECT_NE(missing.error, 0);
    EXPECT_TRUE(missing.entries.empty());
    // A folder taken before can be taken again and comes back with all of its entries.
    const FolderListing again = listings.Take(order[7]);  // not expected any more
    EXPECT_EQ(again.entries.size(), static_cast<std::size_t>(kFilesEach));
}

}  // namespace
}  // namespace tw
