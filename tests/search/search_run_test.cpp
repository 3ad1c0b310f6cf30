/*
 * Runs whole searches over a seeded random tree and checks them against what was written.
 * GeneratedTree records each path's content as it writes, and ExpectedSets derives the
 * byte-identical groups from that record. The tests compare RunSearch's rows, pass order,
 * cancellation and the tidewrack-scan binary's output with it. Smaller tests cover counting over
 * several roots, folder reduction and the two report formats.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "search/scan_report.h"
#include "search/search_folders.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

// A tree like the ones tidewrack-scan meets: unique files, identical sets, equal sizes that
// differ, equal first 8 KB with different tails, empty files and folders, masks.
class GeneratedTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(12345);
        const auto bytes = [&](std::size_t size) {
            std::string text(size, '\0');
            for (auto& c : text) {
                c = static_cast<char>(random() & 0xFF);
            }
            return text;
        };
        // Sizes run 100, 137, up to 803, so no two unique files share a length.
        for (int i = 0; i < 20; ++i) {
            Write("unique/u" + std::to_string(i) + ".dat.txt", bytes(100 + i * 37));
        }
        // Set n holds 3000 + 5000n bytes written set%3+2 times, so sets 0 to 3 get 2, 3, 4 and 2
        // copies: 11 files.
        for (int set = 0; set < 4; ++set) {
            const std::string content = bytes(3000 + set * 5000);
            for (int copy = 0; copy <= set % 3 + 1; ++copy) {
                Write("sets/s" + std::to_string(set) + "/c" + std::to_string(copy) + ".bin",
                      content);
            }
        }
        // Three files share the length 4096 but have different random contents, so size alone must
        // not group them.
        for (int i = 0; i < 3; ++i) {
            Write("samesize/f" + std::to_string(i) + ".bin", bytes(4096));
        }
        // The same 8192-byte head is followed by a different 777-byte tail each time. Files equal
        // in their first 8 KB must still be told apart.
        const std::string head = bytes(8192);
        for (int i = 0; i < 3; ++i) {
            Write("heads/h" + std::to_string(i) + ".bin", head + bytes(777));
        }
        Write("masks/~lock.doc", "lock");
        Write("masks/old.TMP", "temporary");
        Write("masks/backup.bak", "backup");
        // The empty file and empty folder chain are there for the size pass; ExpectedSets leaves
        // empty files out of the identical sets.
        Write("empty/file0.txt", "");
        tree.MakeFolder("empty/nothing/deeper");
    }

    void Write(const std::string& relative, const std::string& content) {
        tree.Write(relative, content);
        // contents is keyed by the full path from tree.Path, so it can be compared with reported
        // paths without conversion.
        contents[tree.Path(relative)] = content;
    }

    // The sets of byte-identical non-empty files, computed from what was written.
    std::set<std::set<std::string>> ExpectedSets() const {
        // Paths are grouped under their whole content string, so two paths land together only when
        // every byte matches.
        std::map<std::string, std::set<std::string>> byContent;
        for (const auto& [path, content] : contents) {
            if (!content.empty()) {
                byContent[content].insert(path);
            }
        }
        std::set<std::set<std::string>> sets;
        for (const auto& [content, paths] : byContent) {
            if (paths.size() > 1) {
                sets.insert(paths);
            }
        }
        return sets;
    }

    static SearchCriteriaSet Criteria() {
        SearchCriteriaSet criteria;
        criteria.mask.activePatterns = {"*.bak", "*.tmp", "~*.*"};
        criteria.safeMode = true;
        return criteria;
    }

    test::TempTree tree;
    std::map<std::string, std::string> contents;
};

TEST_F(GeneratedTree, IdenticalSetsAreExactlyTheByteIdenticalFiles) {
    SearchRequest request;
    request.folders = {tree.Root()};
    request.findDuplicates = true;
    test::CRecordingObserver observer;
    const auto statistics =
        RunSearch(SystemFileSystem(), request, Criteria(), observer, std::time(nullptr));
    // Rows of one identical set share size and groupKey. Grouping on the pair rebuilds the sets
    // whatever order the rows came in.
    std::map<std::pair<std::uint64_t, std::uint32_t>, std::set<std::string>> groups;
    for (const auto& row : observer.rows) {
        ASSERT_EQ(row.list, ResultListKind::kDuplicates);
        groups[{row.record.size, row.groupKey}].insert(row.record.path);
    }
    std::set<std::set<std::string>> found;
    for (const auto& [key, paths] : groups) {
        found.insert(paths);
    }
    EXPECT_EQ(found, ExpectedSets());
    EXPECT_EQ(statistics.identical.rows, static_cast<std::int64_t>(observer.rows.size()));
    // All 41 written files must be analysed, the empty one included: 20 + 11 + 3 + 3 + 3 + 1.
    EXPECT_EQ(statistics.filesAnalysed, static_cast<std::int64_t>(contents.size()));
}

TEST_F(GeneratedTree, AllPassesReportEachFileInOneListOnly) {
    SearchRequest request;
    request.folders = {tree.Root(), tree.Path("sets"), tree.Root()};  // reduced to the root
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    test::CRecordingObserver observer;
    const auto statistics =
        RunSearch(SystemFileSystem(), request, Criteria(), observer, std::time(nullptr));
    EXPECT_EQ(statistics.filesAnalysed, static_cast<std::int64_t>(contents.size()));
    EXPECT_EQ(observer.passes,
              (std::vector<ResultListKind>{ResultListKind::kMask, ResultListKind::kSize,
                                           ResultListKind::kDuplicates, ResultListKind::kDate}));
    // insert returns false for a path already seen, so a file reported by two passes fails here.
    std::set<std::string> seen;
    for (const auto& row : observer.rows) {
        EXPECT_TRUE(seen.insert(row.record.path).second) << row.record.path;
    }
    const auto maskPaths = observer.Paths(ResultListKind::kMask);
    const std::set<std::string> masks(maskPaths.begin(), maskPaths.end());
    EXPECT_EQ(masks,
              (std::set<std::string>{tree.Path("masks/~lock.doc"), tree.Path("masks/old.TMP"),
                                     tree.Path("masks/backup.bak")}));
    // "empty" holds a file, so the topmost empty folder is the one below it.
    EXPECT_EQ(observer.Paths(ResultListKind::kSize),
              (std::vector<std::string>{tree.Path("empty/file0.txt"), tree.Path("empty/nothing")}));
    // Everything else was made just now: the date pass (last month, creation) takes the rest.
    EXPECT_FALSE(observer.Paths(ResultListKind::kDate).empty());
    // The three mask rows are the files under masks; old.TMP matching *.tmp shows the mask pass
    // ignores case.
    EXPECT_EQ(statistics.byMask.rows, 3);
}

TEST_F(GeneratedTree, ACancelledSearchRunsNoPass) {
    SearchRequest request;
    request.folders = {tree.Root()};
    request.findByMask = request.findDuplicates = true;
    test::CRecordingObserver observer;
    // Cancel is requested before RunSearch starts, so no pass may begin and no file is counted.
    observer.progress.RequestCancel();
    const auto statistics =
        RunSearch(SystemFileSystem(), request, Criteria(), observer, std::time(nullptr));
    EXPECT_TRUE(observer.passes.empty());
    EXPECT_TRUE(observer.rows.empty());
    EXPECT_EQ(statistics.filesAnalysed, 0);
}

// No find flag is set, yet both roots are still walked and counted: 100 + 50 = 150.
TEST(SearchRun, CountsTheFilesOfEveryFolder) {
    test::TempTree tree;
    for (int i = 0; i < 100; ++i) {
        tree.Write("a/" + std::to_string(i), "a");
    }
    for (int i = 0; i < 50; ++i) {
        tree.Write("b/" + std::to_string(i), "b");
    }
    SearchRequest request;
    request.folders = {tree.Path("a"), tree.Path("b")};
    test::CRecordingObserver observer;
    EXPECT_EQ(RunSearch(SystemFileSystem(), request, {}, observer, 0).filesAnalysed, 150);
}

TEST(SearchFolders, RepeatsAndNestedFoldersAreReducedToTheTopmost) {
    const std::string s(1, kPathSeparator);
    const std::string a = s + "data" + s + "a";
    // a/sub lies inside a and the repeats collapse. ab only shares a prefix with a, so it stays,
    // and every result ends with a separator.
    const auto reduced = ReduceSearchFolders({a + s + "sub", a, a + s, s + "data" + s + "ab", a});
    EXPECT_EQ(reduced, (std::vector<std::string>{a + s, s + "data" + s + "ab" + s}));
    // Spellings that differ only in case count as one folder only where paths ignore case.
    if (kPathsIgnoreCase) {
        EXPECT_EQ(ReduceSearchFolders({"C:\\Data\\", "c:\\data\\x\\"}),
                  std::vector<std::string>{"C:\\Data\\"});
    }
}

// A TSV row holds list, path, size, size on disk and group key, followed by a total line. JSON
// escapes the quotes in the path.
TEST(ScanReport, WritesTabSeparatedLinesAndJson) {
    FoundRow row;
    row.record.path = "/d/a \"b\".txt";
    row.record.size = 10;
    row.record.sizeOnDisk = 4096;
    row.groupKey = 77;
    row.list = ResultListKind::kDuplicates;
    EXPECT_EQ(FormatScanReport({row}, 5, ScanFormat::kTsv),
              "duplicates\t/d/a \"b\".txt\t10\t4096\t77\ntotal\t5\n");
    EXPECT_EQ(FormatScanReport({row}, 5, ScanFormat::kJson),
              "{\"rows\":[\n{\"list\":\"duplicates\",\"path\":\"/d/a \\\"b\\\".txt\",\"size\":10,"
              "\"sizeOnDisk\":4096,\"groupKey\":77}\n],\"total\":5}\n");
}

#ifndef _WIN32
// The binary itself on the generated tree: its identical sets are the byte-identical files.
TEST_F(GeneratedTree, TidewrackScanPrintsTheSameSets) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    std::string scan(self, static_cast<std::size_t>(length));
    scan = scan.substr(0, scan.rfind('/')) + "/../src/tidewrack-scan";
    if (!std::ifstream(scan).good()) {
        GTEST_SKIP() << "tidewrack-scan not built beside the tests";
    }
    FILE* pipe =
        popen(("'" + scan + "' --duplicates '" + tree.Root() + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof(buffer), pipe)) {
        output.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0);

    std::map<std::string, std::set<std::string>> groups;
    std::istringstream lines(output);
    std::string line;
    std::string total;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) {
            fields.push_back(field);
        }
        // The closing total line has two fields; every other line must be a five-field duplicates
        // row.
        if (fields.size() == 2 && fields[0] == "total") {
            total = fields[1];
            continue;
        }
        ASSERT_EQ(fields.size(), 5u) << line;
        EXPECT_EQ(fields[0], "duplicates");
        // Size and group key together identify a set, as in the in-process test above.
        groups[fields[2] + "/" + fields[4]].insert(fields[1]);
    }
    std::set<std::set<std::string>> found;
    for (const auto& [key, paths] : groups) {
        found.insert(paths);
    }
    EXPECT_EQ(found, ExpectedSets());
    // The reported total must equal the number of written files, 41.
    EXPECT_EQ(total, std::to_string(contents.size()));

    // An unknown option must fail, and a missing folder must give exit status 2.
    EXPECT_NE(std::system(("'" + scan + "' --bogus 2>/dev/null >/dev/null").c_str()), 0);
    const int missing = std::system(("'" + scan + "' /no/such/folder 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(missing), 2);
}
#endif

}  // namespace
}  // namespace tw
