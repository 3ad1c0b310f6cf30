/*
 * Tests that saving a result set and reading it back behave as the rest of the program relies on.
 * PagesIn builds four lists of rows over real files in a temporary folder. SourcesOf turns those
 * lists into row sources whose rowAt first calls an optional probe, so a test can watch progress,
 * cancel, or throw at any chosen row of the whole save. The fixture puts results.tws next to the
 * pages folder, so listing that folder shows whether a temporary file was left behind. The tests
 * cover files that vanished, cancelled or failed saves over an old file or over none, a writer
 * that is never completed, paths that cannot be opened, and a cut-off file.
 */
#include "results/file/result_set_codec.h"
#include "results/file/result_set_file.h"
#include "results/file/result_set_writer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

namespace fs = std::filesystem;

using test::PathOf;
using test::ReadBytes;
using test::Utf8Of;
using test::WriteBytes;

// The pages to save: each row is a real file in the test's folder unless its name says "gone".
std::array<SavedList, kSavedListCount> PagesIn(const fs::path& folder) {
    // Each list goes into the slot that SavedBlockOf gives for its kind, so the calls to add below
    // may come in any order.
    std::array<SavedList, kSavedListCount> pages;
    fs::create_directories(folder);
    auto add = [&](ResultListKind kind, const std::string& name, std::uint32_t key) {
        const fs::path file = folder / name;
        // A "gone" row gets no file on disk, so it stands for a file that vanished after the
        // search. The first test expects such rows to be asked for but left out of the saved file.
        if (name.find("gone") == std::string::npos)
            WriteBytes(file, name);
        // The key is the row's group key: all three identical rows share 42.
        pages[SavedBlockOf(kind)].rows.push_back({Utf8Of(file), key});
    };
    // This gives counts of 3 identical, 1 size, 3 mask and 1 date row, one of each "gone" kind
    // among the identical and mask rows. The expected progress texts and the row numbers of the
    // cancel cases follow from these counts.
    add(ResultListKind::kDuplicates, "dup1.bin", 42);
    add(ResultListKind::kDuplicates, "dup2.bin", 42);
    add(ResultListKind::kDuplicates, "dup3-gone.bin", 42);
    add(ResultListKind::kSize, "empty.txt", 0);
    add(ResultListKind::kMask, "a.tmp", 0);
    add(ResultListKind::kMask, "b-gone.bak", 0);
    add(ResultListKind::kMask, "c.bak", 0);
    add(ResultListKind::kDate, "old.doc", 0);
    return pages;
}

// Called by a source before it gives a row: the list and the row's index.
using RowProbe = std::function<void(ResultListKind kind, std::size_t row)>;

// These are kept in kSavedListOrder position, and the first test expects them as the first
// progress line, as in "identical 0/3".
constexpr std::array<const char*, kSavedListCount> kCaptions = {"identical", "size", "mask",
                                                                "date"};

std::array<ResultListSource, kSavedListCount> SourcesOf(
    const std::array<SavedList, kSavedListCount>& pages, RowProbe probe = {}) {
    std::array<ResultListSource, kSavedListCount> sources;
    for (std::size_t i = 0; i < kSavedListCount; ++i) {
        const SavedList& page = pages[i];
        // The probe reports the kind of the list in block i, taken from the same order that places
        // the captions.
        const ResultListKind kind = kSavedListOrder[i];
        sources[i].rowCount = page.rows.size();
        // The lambda holds page by reference, so the pages array passed in must outlive the
        // sources. The probe is captured by value, so the RowProbe moved in by Save may end.
        sources[i].rowAt = [&page, probe, kind](std::size_t row) {
            if (probe)
                probe(kind, row);
            return page.rows[row];
        };
        sources[i].caption = kCaptions[i];
    }
    return sources;
}

bool Exists(const std::string& path) {
    return fs::exists(PathOf(path));
}

class ResultSetFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The target sits beside the pages folder, so after a clean save the folder holds exactly
        // "pages" and "results.tws".
        target_ = folder_ / "results.tws";
        pages_ = PagesIn(folder_ / "pages");
    }

    // The names in the folder that holds the results file, to see no temporary file stays.
    std::vector<std::string> NamesBesideTarget() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(Utf8Of(entry.path().filename()));
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared with sorted lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    ResultsFileStatus Save(OperationProgress& progress, RowProbe probe = {},
                           IFileSystem* files = nullptr) {
        return SaveResultSet(Utf8Of(target_), SourcesOf(pages_, std::move(probe)), progress, files);
    }

    // temp_ must stay declared before folder_: members are built in declaration order, and folder_
    // reads temp_.Path().
    test::TempFolder temp_;
    fs::path folder_ = temp_.Path();
    fs::path target_;
    std::array<SavedList, kSavedListCount> pages_;
};

TEST_F(ResultSetFile, SaveLeavesOutVanishedFilesReportsEveryRowAndLoadsBack) {
    OperationProgress progress;
    // What the progress shows when each row is asked for: the list's caption, the rows done
    // and the list's row count.
    std::vector<std::string> shown;
    // The probe runs before each row is handed out, so Position is the count of rows already done
    // in the current list. For example, the third identical row shows "identical 2/3".
    const RowProbe probe = [&](ResultListKind, std::size_t) {
        shown.push_back(*progress.Line1() + " " + std::to_string(progress.Position()) + "/" +
                        std::to_string(progress.Upper()));
    };
    ASSERT_EQ(Save(progress, probe, &SystemFileSystem()), ResultsFileStatus::Ok);

    using K = ResultListKind;
    // There are eight entries, one for every row including the gone ones: a vanished file is still
    // asked for and counted, and only left out of the file.
    const std::vector<std::string> expectedShown = {
        "identical 0/3", "identical 1/3", "identical 2/3", "size 0/1",
        "mask 0/3",      "mask 1/3",      "mask 2/3",      "date 0/1"};
    EXPECT_EQ(shown, expectedShown);
    // The position ends at 1, the row count of the last list, because it starts again at 0 for
    // each list.
    EXPECT_EQ(progress.Position(), 1u);
    EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));

    // What should load back is every row whose file still exists, in its old order: 2 identical, 1
    // size, 2 mask and 1 date.
    SavedResultSet expected;
    for (std::size_t i = 0; i < kSavedListCount; ++i)
        for (const SavedRow& row : pages_[i].rows)
            if (Exists(row.path))
                expected.lists[i].rows.push_back(row);
    SavedResultSet loaded;
    ASSERT_EQ(LoadResultSet(Utf8Of(target_), loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.List(K::kDuplicates).rows.size(), 2u);
    EXPECT_EQ(loaded.List(K::kMask).rows.size(), 2u);
}

TEST_F(ResultSetFile, CancelledOrFailedSaveLeavesThePreviousFileAsItWas) {
    struct Case {
        const char* name;
        // The probe counts across all lists: rows 1 to 3 are identical, 4 is the only size row and
        // so ends its list, 5 to 7 are mask, and 8 is date.
        int stopAtRow;  // 1-based row of the whole save at which it stops
        bool throwInstead;
        ResultsFileStatus status;
    };
    const std::vector<Case> cases = {
        {"cancel before the first list", 0, false, ResultsFileStatus::Cancelled},
        {"cancel inside the identical list", 2, false, ResultsFileStatus::Cancelled},
        {"cancel at the end of a list", 4, false, ResultsFileStatus::Cancelled},
        {"cancel at the last row", 8, false, ResultsFileStatus::Cancelled},
        {"out of memory inside the mask list", 6, true, ResultsFileStatus::WriteFailed},
    };
    const std::string previous = "the previous results file";
    for (const bool hadPrevious : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hadPrevious ? ", over a file" : ", no file"));
            std::error_code ignored;
            // The error_code overload is used so that removing a target that is already gone
            // throws nothing. Each case starts from its own state, not from the one the previous
            // case left.
            fs::remove(target_, ignored);
            if (hadPrevious)
                WriteBytes(target_, previous);

            OperationProgress progress;
            int row = 0;
            const RowProbe probe = [&](ResultListKind, std::size_t) {
                // Cancel is requested while a row is being handed out, and the save must still
                // give Cancelled and not put a file in place.
                if (++row != c.stopAtRow)
                    return;
                if (c.throwInstead)
                    throw std::bad_alloc();
                progress.RequestCancel();
            };
            // The counter starts at 1, so 0 never matches in the probe, and the cancel is set
            // before the save starts.
            if (c.stopAtRow == 0)
                progress.RequestCancel();
            EXPECT_EQ(Save(progress, probe), c.status);

            if (hadPrevious) {
                EXPECT_EQ(ReadBytes(target_), previous);
                EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));
            } else {
                // With no earlier file, a stopped save must leave nothing named results.tws, not
                // even an empty or partial one.
                EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages"}));
            }
        }
    }
}

TEST_F(ResultSetFile, WriterPutsNoIncompleteFileInPlace) {
    WriteBytes(target_, "previous");
    {
        // The inner scope destroys the writer before the checks: a writer that was never committed
        // must leave the old file as it was and leave no temporary file beside it.
        CResultSetWriter writer(Utf8Of(target_));
        ASSERT_EQ(writer.Open(), ResultsFileStatus::Ok);
        EXPECT_FALSE(writer.BeginList(ResultListKind::kSize));  // lists come in file order
        ASSERT_TRUE(writer.BeginList(ResultListKind::kDuplicates));
        EXPECT_TRUE(writer.AddRow({"C:\\a", 1}));
        EXPECT_EQ(writer.EndList(), ResultsFileStatus::Ok);
        // Commit refuses a file that holds one list out of four.
        EXPECT_EQ(writer.Commit(), ResultsFileStatus::WriteFailed);  // three lists missing
    }
    EXPECT_EQ(ReadBytes(target_), "previous");
    EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));
}

TEST_F(ResultSetFile, OpenAndCreateFailuresAndDamagedFilesOnDisk) {
    // The "missing" folder is never made, so the save cannot create its file and the load cannot
    // open it.
    const std::string missingFolder = Utf8Of(folder_ / "missing" / "r.tws");
    OperationProgress progress;
    EXPECT_EQ(SaveResultSet(missingFolder, SourcesOf(pages_), progress),
              ResultsFileStatus::CannotCreate);

    SavedResultSet out;
    // out is filled in advance, so the test can show that a failed load leaves it untouched.
    out.List(ResultListKind::kDate).rows.push_back({"kept", 0});
    const SavedResultSet before = out;
    EXPECT_EQ(LoadResultSet(missingFolder, out), ResultsFileStatus::CannotOpen);
    EXPECT_EQ(ResultsFileMessageId(ResultsFileStatus::CannotOpen), 177);

    ASSERT_EQ(Save(progress), ResultsFileStatus::Ok);
    const std::string whole = ReadBytes(target_);
    // Dropping the last 3 bytes makes the file end early. The load must then report Damaged and
    // leave out as it was, not half filled.
    WriteBytes(target_, whole.substr(0, whole.size() - 3));
    EXPECT_EQ(LoadResultSet(Utf8Of(target_), out), ResultsFileStatus::Damaged);
    EXPECT_EQ(out, before);
}

}  // namespace
}  // namespace tw
