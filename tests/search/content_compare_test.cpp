#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "search/chunk_groups.h"
#include "search/content_compare.h"
#include "search/crc32.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;
using Classes = std::set<std::set<std::string>>;

std::string Pattern(std::size_t size, unsigned seed) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
    }
    return text;
}

std::uint32_t HeadCrc(const std::string& content) {
    const std::size_t head = std::min<std::size_t>(content.size(), CContentComparer::kHeadSize);
    return Crc32Final(Crc32Update(kCrc32Start, content.data(), head));
}

// Files of one length in a scripted file system, partitioned by the comparer.
class ContentComparison : public ::testing::Test {
  protected:
    test::CScriptedFileSystem fs;
    std::vector<ContentCandidate> candidates;
    std::vector<std::string> names;
    std::vector<std::string> contents;

    void Add(const std::string& name, const std::string& content) {
        fs.AddFile(ScriptedPath(name), content);
        candidates.push_back(ContentCandidate{ScriptedPath(name), {}});
        names.push_back(name);
        contents.push_back(content);
    }

    // The classes by name; every class's checksum must be that of its members' heads.
    Classes Partition(CContentComparer& comparer) {
        Classes classes;
        for (const auto& found :
             comparer.Partition(candidates, contents.front().size(), SameFile::kDrop)) {
            std::set<std::string> members;
            for (std::size_t m : found.members) {
                members.insert(names[m]);
                EXPECT_EQ(found.headChecksum, HeadCrc(contents[m])) << names[m];
            }
            classes.insert(members);
        }
        return classes;
    }
};

TEST_F(ContentComparison, WhereFilesDifferDecidesHowMuchOfThemIsRead) {
    const std::size_t size = 3 << 20;
    const std::string base = Pattern(size, 1);
    struct Case {
        const char* name;
        std::size_t flip;
        std::uint64_t mostRead;
    };
    // The first 4 KB are read first, then the rest of the 8 KB head, then the last 4 KB, then the
    // rest side by side in chunks of 1 MB.
    const Case cases[] = {
        {"first-byte", 0, 4096},
        {"in-head", 6000, 8192},
        {"last-byte", size - 1, 8192 + 4096},
        {"after-head", 9000, 8192 + 4096 + (1 << 20)},
        {"middle", size / 2, 8192 + 4096 + size / 2 + (1 << 20)},
    };
    Add("a", base);
    Add("b", base);
    for (const Case& c : cases) {
        std::string content = base;
        content[c.flip] = static_cast<char>(content[c.flip] ^ 0x5A);
        Add(c.name, content);
    }
    CContentComparer comparer(fs, nullptr);
    EXPECT_EQ(Partition(comparer), (Classes{{"a", "b"}}));
    EXPECT_EQ(fs.FolderOpens(), 1);  // the files of one folder are opened by name through it
    for (const Case& c : cases) {
        EXPECT_EQ(fs.Opens(ScriptedPath(c.name)), 1) << c.name;
        EXPECT_LE(fs.BytesRead(ScriptedPath(c.name)), c.mostRead) << c.name;
    }
    for (const char* same : {"a", "b"}) {
        EXPECT_EQ(fs.Opens(ScriptedPath(same)), 1) << same;
        EXPECT_EQ(fs.BytesRead(ScriptedPath(same)), size) << same;  // every byte once
    }
}

// Many contents of one length take the hashing path, in the heads and in the bodies.
TEST_F(ContentComparison, ManyPairsOfOneLengthComeOutAsPairs) {
    Classes expected;
    for (unsigned pair = 0; pair < 20; ++pair) {
        // Half the pairs differ in their heads, half only after them.
        std::string content = Pattern(20000, pair < 10 ? pair : 99);
        content[12000] = static_cast<char>(pair);
        const std::string one = "p" + std::to_string(pair) + "a";
        const std::string two = "p" + std::to_string(pair) + "b";
        Add(one, content);
        Add(two, content);
        expected.insert({one, two});
    }
    Add("alone", Pattern(20000, 55));
    CContentComparer comparer(fs, nullptr);
    EXPECT_EQ(Partition(comparer), expected);
}

TEST_F(ContentComparison, HeadsBeyondTheBudgetAreComparedAgainFromTheStart) {
    Classes expected;
    for (unsigned pair = 0; pair < 5; ++pair) {
        const std::string content = Pattern(10000, pair);
        Add("p" + std::to_string(pair) + "a", content);
        Add("p" + std::to_string(pair) + "b", content);
        expected.insert({"p" + std::to_string(pair) + "a", "p" + std::to_string(pair) + "b"});
    }
    std::string late = Pattern(10000, 4);
    late[9999] = '!';
    Add("p4-late", late);  // the head of p4, another end
    // Room for the first looks of two contents only.
    CContentComparer comparer(fs, nullptr, 2 * kFirstLook);
    EXPECT_EQ(Partition(comparer), expected);
}

TEST(ChunkGroups, GroupsEqualChunksAndKeepBytesWithinTheLimit) {
    CChunkPool pool;
    const std::size_t length = 16;
    // Three groups keep their bytes; later contents are grouped by hash, unchecked.
    CChunkGroups groups(pool, length, 3 * length);
    const std::vector<std::string> chunks = {
        "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb", "aaaaaaaaaaaaaaaa", "cccccccccccccccc",
        "dddddddddddddddd", "eeeeeeeeeeeeeeee", "dddddddddddddddd", "cccccccccccccccc",
        "ffffffffffffffff", "gggggggggggggggg", "hhhhhhhhhhhhhhhh", "iiiiiiiiiiiiiiii",
        "eeeeeeeeeeeeeeee", "bbbbbbbbbbbbbbbb"};
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        Chunk chunk = pool.Take(length);
        std::copy(chunks[i].begin(), chunks[i].end(), chunk.data.get());
        groups.Place(i, std::move(chunk));
    }
    std::vector<std::pair<std::string, std::vector<std::size_t>>> found;
    groups.Drain([&](const char* bytes, std::vector<std::size_t> members) {
        found.emplace_back(bytes ? std::string(bytes, length) : "?", std::move(members));
    });
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> expected = {
        {"aaaaaaaaaaaaaaaa", {0, 2}},
        {"bbbbbbbbbbbbbbbb", {1, 13}},
        {"cccccccccccccccc", {3, 7}},
        {"?", {4, 6}},
        {"?", {5, 12}},
        {"?", {8}},
        {"?", {9}},
        {"?", {10}},
        {"?", {11}}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(groups.GroupCount(), 0u);
}

}  // namespace
}  // namespace tw
