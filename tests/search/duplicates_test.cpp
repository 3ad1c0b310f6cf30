/*
 * Tests the duplicate pass end to end over a scripted file system. The fixture walks the scripted
 * tree into a FileRecordList and then runs FindDuplicateFiles or FindDuplicateFolders, depending
 * on criteria.compareFiles. Rows reach a CRecordingObserver through a CRowSink. Sets() groups the
 * reported rows by size and group key, so a test can compare whole sets without caring about their
 * order. The scripted file system counts opens and bytes read, which lets the tests check how much
 * of each file the pass reads.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "search/duplicates.h"
#include "search/search_walk.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedFolder;
using test::ScriptedPath;

// A scripted tree walked into records, then one duplicates pass over them.
class DuplicatesPass : public ::testing::Test {
  protected:
    test::CScriptedFileSystem fs;
    test::CRecordingObserver observer;
    FileRecordList list;
    DuplicateCriteria criteria;

    // Each test fills `fs` and `criteria` first and calls Run once. The fixture is rebuilt for
    // every test, so `list` and `observer` start empty.
    void Run() {
        CFolderWalker walker(fs, nullptr);
        walker.SetSafeMode(false);
        std::uint64_t size = 0;
        std::uint64_t onDisk = 0;
        // Safe mode is off and the mask is "*.*", so the walk lists every scripted file. The size
        // totals are filled but not checked.
        walker.WalkForSearch(ScriptedFolder(), "*.*", size, onDisk, &list);
        CRowSink rows(observer);
        PassContext context{fs, observer.progress, rows};
        // The same criteria object chooses the pass, so a test that sets compareFiles to false
        // gets the folder comparison.
        if (criteria.compareFiles) {
            FindDuplicateFiles(list, criteria, context);
        } else {
            FindDuplicateFolders(list, criteria, context);
        }
    }

    // The reported sets as sets of relative-looking paths, keyed by group.
    std::set<std::set<std::string>> Sets() const {
        // Rows of one set share both size and groupKey. Keying on the pair keeps apart sets that
        // have one size but different contents.
        std::map<std::pair<std::uint64_t, std::uint32_t>, std::set<std::string>> groups;
        for (const auto& row : observer.rows) {
            groups[{row.record.size, row.groupKey}].insert(row.record.path);
        }
        std::set<std::set<std::string>> sets;
        for (auto& [key, paths] : groups) {
            sets.insert(paths);
        }
        return sets;
    }
};

// Builds `size` bytes that repeat with a period of 13, starting at `seed`. Two calls with the same
// arguments give equal contents.
std::string Pattern(std::size_t size, char seed) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>(seed + (i * 7) % 13);
    }
    return text;
}

TEST_F(DuplicatesPass, ReportsOnlyFilesWhoseWholeContentsAreEqual) {
    const std::string head = Pattern(10000, 'a');
    std::string otherTail = head;
    otherTail[9000] = 'Z';  // same first 8 KB, different tail
    fs.AddFile(ScriptedPath("one/a.bin"), head);
    fs.AddFile(ScriptedPath("two/a-copy.bin"), head);
    fs.AddFile(ScriptedPath("two/tail-differs.bin"), otherTail);
    fs.AddFile(ScriptedPath("x/alone.txt"), "unique content");
    // Same length as "unique content" but one byte differs, so the two files share a size and must
    // not be paired.
    fs.AddFile(ScriptedPath("x/same-size.txt"), "unique contenT");
    // The two empty files are equal but are not reported, as the expected single set shows.
    fs.AddFile(ScriptedPath("e/empty1"), "");
    fs.AddFile(ScriptedPath("e/empty2"), "");
    Run();
    EXPECT_EQ(Sets(), (std::set<std::set<std::string>>{
                          {ScriptedPath("one/a.bin"), ScriptedPath("two/a-copy.bin")}}));
    // Reported files leave the list; the rest stay for the date pass.
    for (const auto& record : list) {
        EXPECT_NE(record.path, ScriptedPath("one/a.bin"));
    }
    // Seven files less the two reported leaves five. The folders one, two, x and e stay as well.
    EXPECT_EQ(list.Count(), 5u + 4u);  // five files left and four folders
}

TEST_F(DuplicatesPass, SetsOfOneSizeWithEqualHeadsGetDistinctGroupKeys) {
    const std::string a = Pattern(9000, 'a');
    std::string b = a;
    // a and b share their first 8,500 bytes and have the same size. Only the group key can then
    // tell their sets apart.
    b[8500] = '#';
    fs.AddFile(ScriptedPath("a1"), a);
    fs.AddFile(ScriptedPath("a2"), a);
    fs.AddFile(ScriptedPath("b1"), b);
    fs.AddFile(ScriptedPath("b2"), b);
    fs.AddFile(ScriptedPath("c1"), "cc");
    fs.AddFile(ScriptedPath("c2"), "cc");
    Run();
    EXPECT_EQ(Sets().size(), 3u);
    std::map<std::string, const FoundRow*> rows;
    for (const auto& row : observer.rows) {
        rows[row.record.path] = &row;
    }
    // Each set gets its own group key, and the key is never zero.
    EXPECT_NE(rows[ScriptedPath("a1")]->groupKey, rows[ScriptedPath("b1")]->groupKey);
    EXPECT_NE(rows[ScriptedPath("a1")]->groupKey, 0u);
    // Consecutive sets alternate their shading, starting shaded.
    EXPECT_TRUE(observer.rows.front().highlighted);
    EXPECT_NE(rows[ScriptedPath("a1")]->highlighted, rows[ScriptedPath("b1")]->highlighted);
}

TEST_F(DuplicatesPass, ReadsEachFileOnceAndStopsReadingAFileThatMatchesNoOther) {
    // 3 << 20 is 3 MB per file, large enough to read in several steps.
    const std::size_t size = 3 << 20;
    const std::string content = Pattern(size, 'k');
    std::string early = content;
    early[9000] = '!';  // differs just after the head
    fs.AddFile(ScriptedPath("big1"), content);
    fs.AddFile(ScriptedPath("big2"), content);
    fs.AddFile(ScriptedPath("early"), early);
    Run();
    EXPECT_EQ(Sets().size(), 1u);
    for (const char* name : {"big1", "big2", "early"}) {
        EXPECT_EQ(fs.Opens(ScriptedPath(name)), 1) << name;
        EXPECT_LE(fs.BytesRead(ScriptedPath(name)), size) << name;
    }
    // "early" differs at byte 9,000. Once it matches no other file, reading stops, well short of
    // half its 3 MB.
    EXPECT_LT(fs.BytesRead(ScriptedPath("early")), size / 2);
}

TEST_F(DuplicatesPass, SkipsLinkedPathsOfOneFileRemoteContentLockedFilesAndExclusions) {
    fs.AddFile(ScriptedPath("orig.txt"), "same bytes");
    fs.AddHardLink(ScriptedPath("orig.txt"), ScriptedPath("hardlink.txt"));
    fs.AddFile(ScriptedPath("cloud/a.txt"), "cloud text", kAttrRecallOnDataAccess);
    fs.AddFile(ScriptedPath("cloud/b.txt"), "cloud text", kAttrOffline);
    fs.AddFile(ScriptedPath("locked/a.txt"), "locked txt");
    fs.AddFile(ScriptedPath("locked/b.txt"), "locked txt");
    // With b locked, locked/a.txt has no partner to compare with, so no set is formed.
    fs.Lock(ScriptedPath("locked/b.txt"));
    fs.AddFile(ScriptedPath("skip/a.txt"), "skip these");
    fs.AddFile(ScriptedPath("skip/b.txt"), "skip these");
    // The entry differs in case from the folder "skip", so exclusion ignores case.
    criteria.excludeDirs = {ScriptedPath("Skip") + kPathSeparator};
    Run();
    EXPECT_TRUE(Sets().empty());
    // The walk told which file each path names: the second name of one file is never opened.
    EXPECT_EQ(fs.Opens(ScriptedPath("hardlink.txt")) + fs.Opens(ScriptedPath("orig.txt")), 1);
    EXPECT_EQ(fs.Opens(ScriptedPath("cloud/a.txt")), 0);
    EXPECT_EQ(fs.Opens(ScriptedPath("cloud/b.txt")), 0);
    EXPECT_EQ(fs.Opens(ScriptedPath("skip/a.txt")), 0);
}

TEST_F(DuplicatesPass, AHardLinkAndATrueCopyFormASetOfTwo) {
    fs.AddFile(ScriptedPath("a/orig.txt"), "content!");
    fs.AddHardLink(ScriptedPath("a/orig.txt"), ScriptedPath("b/link.txt"));
    fs.AddFile(ScriptedPath("c/copy.txt"), "content!");
    Run();
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets.begin()->size(), 2u);
    // The hard link and the original count as one file. Only one of them pairs with the true copy,
    // so the set has two members, and c/copy.txt is always one of them.
    EXPECT_TRUE(sets.begin()->count(ScriptedPath("c/copy.txt")));
}

TEST_F(DuplicatesPass, SizeLimitsBoundTheGroupsExamined) {
    for (std::size_t size : {1023, 1024, 1025}) {
        for (const char* copy : {"x", "y"}) {
            fs.AddFile(ScriptedPath(std::to_string(size) + copy), Pattern(size, 'q'));
        }
    }
    criteria.useSizeAtMost = true;
    criteria.sizeAtMost = 1;
    criteria.sizeUnit = 1;  // 1 KB = 1,024 bytes
    criteria.useSizeAtLeast = true;
    criteria.sizeAtLeast = 1024;
    criteria.sizeUnit = 1;
    // The last assignments win: both limits are 1 in unit 1, that is 1,024 bytes. Only the
    // 1,024-byte pair lies within them, and the 1,023 and 1,025 pairs are left out.
    criteria.sizeAtLeast = 1;
    Run();
    EXPECT_EQ(Sets(),
              (std::set<std::set<std::string>>{{ScriptedPath("1024x"), ScriptedPath("1024y")}}));
}

TEST_F(DuplicatesPass, FoldersAreIdenticalOnlyWithTheSameNamesAndContents) {
    // Switches Run to FindDuplicateFolders.
    criteria.compareFiles = false;
    for (const char* root : {"one", "two"}) {
        fs.AddFile(ScriptedPath(std::string(root) + "/doc.txt"), "document");
        fs.AddFile(ScriptedPath(std::string(root) + "/sub/pic.png"), Pattern(5000, 'p'));
    }
    // Same total size, same names, one byte differs.
    fs.AddFile(ScriptedPath("three/doc.txt"), "documenT");
    fs.AddFile(ScriptedPath("three/sub/pic.png"), Pattern(5000, 'p'));
    // Same total size, other names.
    fs.AddFile(ScriptedPath("four/other.txt"), "document");
    fs.AddFile(ScriptedPath("four/sub/pic.png"), Pattern(5000, 'p'));
    // A file as large as the folders never pairs with them.
    fs.AddFile(ScriptedPath("file.bin"), Pattern(5008, 'f'));
    Run();
    // two/sub lies inside the pair already reported with one/sub and is not shown again; the
    // other copies of sub are, beside one/sub as their reference.
    EXPECT_EQ(Sets(),
              (std::set<std::set<std::string>>{
                  {ScriptedPath("one"), ScriptedPath("two")},
                  {ScriptedPath("one/sub"), ScriptedPath("three/sub"), ScriptedPath("four/sub")}}));
    // Nine files and eight folders, all still in the list after the folder pass.
    EXPECT_EQ(list.Count(), 17u);  // the folder pass takes nothing out of the list
}

}  // namespace
}  // namespace tw
