/*
 * Checks that comparing groups taken from CHeadPrefetcher, which reads groups of same-length files
 * ahead, gives the same content classes as partitioning each group in turn. It also checks that
 * the prefetched pass opens each file at most once and reads no more than its length. The expected
 * classes and the read counters come from a first, in-turn pass. The groups are then submitted,
 * with the oldest drained whenever more than 150 wait, and the peak number of open files is
 * checked last.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "search/content_compare.h"
#include "search/head_prefetch.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

// Output depends only on position and seed. The i >> 7 term breaks the 256-byte period of i * 97,
// and seeds below 256 give different first bytes because 31 is odd.
std::string Content(std::size_t size, unsigned seed) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>((i * 97 + seed * 31 + (i >> 7)) & 0xFF);
    }
    return text;
}

// Many groups of one length each: copies, files differing in the head or only at the end, hard
// links, files in shared and in separate folders, and one group too large to read ahead.
struct Groups {
    test::CScriptedFileSystem fs;
    std::vector<std::vector<ContentCandidate>> candidates;
    std::vector<std::uint64_t> sizes;

    Groups() {
        for (unsigned g = 0; g < 160; ++g) {
            // Each group has its own length. For example, group 3 is 9003 bytes and group 4 is 104
            // bytes.
            const std::size_t size = (g % 3 == 0 ? 9000 : 100) + g;
            std::vector<ContentCandidate> group;
            // Group 77 has 70 members and is the one too large to read ahead; the others have 2 to
            // 6 members.
            const unsigned members = g == 77 ? 70 : 2 + g % 5;
            for (unsigned m = 0; m < members; ++m) {
                // Even members take seed g and are copies of member 0. Odd members take g + m % 3:
                // member 1 takes g+1, member 3 takes g (a copy until its last byte is changed),
                // and member 5 takes g+2.
                std::string content = Content(size, g + (m % 2 == 0 ? 0 : m % 3));
                if (m == 3) {
                    content[size - 1] = '#';  // differs at the very end only
                }
                const std::string folder = m % 2 == 0 ? "shared" : "f" + std::to_string(g);
                const std::string path =
                    ScriptedPath(folder + "/g" + std::to_string(g) + "m" + std::to_string(m));
                // Member 4 is a hard link to member 0 rather than a file with its own content.
                if (m == 4) {
                    fs.AddHardLink(group.front().path, path);
                } else {
                    fs.AddFile(path, content);
                }
                DirEntry entry;
                fs.GetInfo(path, entry);
                group.push_back(ContentCandidate{path, entry.identity});
            }
            candidates.push_back(std::move(group));
            sizes.push_back(size);
        }
    }
};

void ExpectSame(const std::vector<ContentClass>& found, const std::vector<ContentClass>& expected,
                std::size_t group) {
    ASSERT_EQ(found.size(), expected.size()) << group;
    for (std::size_t c = 0; c < found.size(); ++c) {
        EXPECT_EQ(found[c].members, expected[c].members) << group;
        EXPECT_EQ(found[c].headChecksum, expected[c].headChecksum) << group;
    }
}

TEST(HeadPrefetcher, ReadingAheadFindsWhatReadingInTurnFindsAndReadsEachFileOnce) {
    Groups groups;
    std::vector<std::vector<ContentClass>> expected;
    {
        CContentComparer inTurn(groups.fs, nullptr);
        for (std::size_t g = 0; g < groups.candidates.size(); ++g) {
            expected.push_back(
                inTurn.Partition(groups.candidates[g], groups.sizes[g], SameFile::kDrop));
        }
    }
    // The counters after the in-turn pass are the baseline, so the checks below count only the
    // prefetched pass.
    std::map<std::string, std::pair<int, std::uint64_t>> before;
    for (const auto& group : groups.candidates) {
        for (const auto& file : group) {
            before[file.path] = {groups.fs.Opens(file.path), groups.fs.BytesRead(file.path)};
        }
    }

    CContentComparer comparer(groups.fs, nullptr);
    CHeadPrefetcher prefetcher(groups.fs, nullptr, CHeadPrefetcher::ReadAhead::kAlways);
    std::size_t compared = 0;
    const auto compareOldest = [&] {
        auto group = prefetcher.TakeNext();
        ASSERT_TRUE(group);
        ExpectSame(comparer.Partition(*group, SameFile::kDrop), expected[compared], compared);
        ++compared;
    };
    for (std::size_t g = 0; g < groups.candidates.size(); ++g) {
        prefetcher.Submit(groups.candidates[g], groups.sizes[g]);
        // With 160 groups and at most 150 left waiting, comparison begins before the last
        // submission, so reading ahead and comparing interleave.
        while (prefetcher.Waiting() > 150) {
            compareOldest();
        }
    }
    while (prefetcher.Waiting() > 0) {
        compareOldest();
    }
    EXPECT_EQ(compared, groups.candidates.size());
    EXPECT_TRUE(prefetcher.ReadingAhead());
    for (std::size_t g = 0; g < groups.candidates.size(); ++g) {
        for (const auto& file : groups.candidates[g]) {
            const auto [opens, bytes] = before[file.path];
            // Every difference is taken against the baseline, so files of both the in-turn pass
            // and the prefetched pass are counted only once.
            EXPECT_LE(groups.fs.Opens(file.path) - opens, 1) << file.path;
            EXPECT_LE(groups.fs.BytesRead(file.path) - bytes, groups.sizes[g]) << file.path;
        }
    }
    // The groups read ahead, and the one being compared, hold a bounded number of files.
    EXPECT_LE(groups.fs.MostOpenAtOnce(),
              static_cast<int>(CHeadPrefetcher::kMaxHandles + CHeadReading::kMaxOpenFiles));
}

}  // namespace
}  // namespace tw
