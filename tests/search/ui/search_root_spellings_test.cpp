// One folder given to a search in the spellings Windows accepts for it is searched once: every
// file is listed once and the totals are not doubled.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>

#include "platform/win32/utf16.h"
#include "search/search_folders.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

// Creates a folder whose name has spaces and is longer than eight characters, so the volume
// normally gives it a distinct short name.
TEST(SearchRootSpellings, LongPrefixDevicePrefixAndShortNameAreOneFolder) {
    uitest::TempFolder tree;
    const std::filesystem::path folder = tree.Path() / L"a folder with a long name";
    // Empty files: each of the mask, size and date lists takes them.
    uitest::WriteBytes(folder / L"one.tmp", "");
    // two.tmp sits one level down, so the walk has to enter sub folder for a list to hold two
    // entries.
    uitest::WriteBytes(folder / L"sub folder" / L"two.tmp", "");
    const std::string path = Narrow(folder.wstring());
    wchar_t shortName[MAX_PATH] = L"";
    // GetShortPathNameW returns 0 on failure, and the assert stops the test there.
    ASSERT_GT(GetShortPathNameW(folder.wstring().c_str(), shortName, MAX_PATH), 0u);
    const std::string shortPath = Narrow(shortName);
    // If the system returns the long path unchanged, the four spellings would not cover a short
    // name, so the test stops.
    ASSERT_NE(shortPath, path) << "the system gave no short name";
    // The plain path, the long-path prefix, the device prefix and the short name all name the same
    // folder.
    const std::vector<std::string> spellings = {path, "\\\\?\\" + path, "\\\\.\\" + path,
                                                shortPath};

    // All four reduce to one entry: the plain spelling with a trailing backslash.
    EXPECT_EQ(ReduceSearchFolders(spellings, SystemFileSystem()),
              std::vector<std::string>{path + "\\"});
    // Pointers to members pair each result list with the request flag that runs its pass and the
    // statistics member that counts its rows, so one loop covers all three passes.
    struct Case {
        ResultListKind list;
        bool SearchRequest::*pass;
        ListFigures SearchStatistics::*figures;
    };
    const Case cases[] = {
        {ResultListKind::kMask, &SearchRequest::findByMask, &SearchStatistics::byMask},
        {ResultListKind::kSize, &SearchRequest::findBySize, &SearchStatistics::bySize},
        {ResultListKind::kDate, &SearchRequest::findByDate, &SearchStatistics::byDate},
    };
    // The criteria let both empty files qualify for every pass: mask *.tmp, no empty-folder
    // listing, and a one-day write-time window measured from the current time.
    const auto search = [](const std::vector<std::string>& folders, const Case& c,
                           test::CRecordingObserver& observer) {
        SearchRequest request;
        request.folders = folders;
        // Only this case's pass is switched on.
        request.*c.pass = true;
        SearchCriteriaSet criteria;
        criteria.mask.activePatterns = {"*.tmp"};
        criteria.size.findEmptyDirs = false;
        criteria.date.windowKind = kLastDays;
        criteria.date.days = 1;
        criteria.date.timeKind = kLastWriteTime;
        return RunSearch(SystemFileSystem(), request, criteria, observer, std::time(nullptr));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        test::CRecordingObserver once, everySpelling;
        const SearchStatistics expected = search({path}, c, once);
        const SearchStatistics statistics = search(spellings, c, everySpelling);
        // At least two paths keep the comparison below from passing on two empty lists.
        ASSERT_GE(once.Paths(c.list).size(), 2u);
        EXPECT_EQ(everySpelling.Paths(c.list), once.Paths(c.list));
        // Two files analysed means the folder was walked once; walking all four spellings would
        // count eight.
        EXPECT_EQ(statistics.filesAnalysed, 2);
        EXPECT_EQ((statistics.*c.figures).rows, (expected.*c.figures).rows);
    }
}

}  // namespace
}  // namespace tw
