// One folder given to a search in the spellings Windows accepts for it is searched once: every
// file is listed once and the totals are not doubled.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"
#include "search/search_folders.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

TEST(SearchRootSpellings, LongPrefixDevicePrefixAndShortNameAreOneFolder) {
    uitest::TempFolder tree;
    const std::filesystem::path folder = tree.Path() / L"a folder with a long name";
    uitest::WriteFile(folder / L"one.tmp", "1");
    uitest::WriteFile(folder / L"sub folder" / L"two.tmp", "22");
    const std::string path = Narrow(folder.wstring());
    wchar_t shortName[MAX_PATH] = L"";
    ASSERT_GT(GetShortPathNameW(folder.wstring().c_str(), shortName, MAX_PATH), 0u);
    const std::string shortPath = Narrow(shortName);
    ASSERT_NE(shortPath, path) << "the system gave no short name";
    const std::vector<std::string> spellings = {path, "\\\\?\\" + path, "\\\\.\\" + path,
                                                shortPath};

    EXPECT_EQ(ReduceSearchFolders(spellings, SystemFileSystem()),
              std::vector<std::string>{path + "\\"});
    SearchRequest request;
    request.folders = spellings;
    request.findByMask = true;
    SearchCriteriaSet criteria;
    criteria.mask.activePatterns = {"*.tmp"};
    test::CRecordingObserver observer;
    const SearchStatistics statistics =
        RunSearch(SystemFileSystem(), request, criteria, observer, 0);
    EXPECT_EQ(statistics.filesAnalysed, 2);
    ASSERT_EQ(observer.Paths(ResultListKind::kMask).size(), 2u);
    EXPECT_EQ(statistics.byMask.rows, 2);
    EXPECT_EQ(statistics.byMask.sizeOnDisk,
              observer.rows[0].record.sizeOnDisk + observer.rows[1].record.sizeOnDisk);
}

}  // namespace
}  // namespace tw
