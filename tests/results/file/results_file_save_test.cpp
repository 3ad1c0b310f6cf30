#include "results/file/result_set_codec.h"
#include "results/file/result_set_file.h"
#include "results/file/result_set_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ReadBytes(const fs::path& path) {
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The pages to save: each row is a real file in the test's folder unless its name says "gone".
std::array<SavedList, kSavedListCount> PagesIn(const fs::path& folder) {
    std::array<SavedList, kSavedListCount> pages;
    fs::create_directories(folder);
    auto add = [&](ResultListKind kind, const std::string& name, std::uint32_t key) {
        const fs::path file = folder / name;
        if (name.find("gone") == std::string::npos)
            WriteBytes(file, name);
        pages[SavedBlockOf(kind)].rows.push_back({Utf8Of(file), key});
    };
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

std::array<ResultListSource, kSavedListCount> SourcesOf(
    const std::array<SavedList, kSavedListCount>& pages) {
    std::array<ResultListSource, kSavedListCount> sources;
    for (std::size_t i = 0; i < kSavedListCount; ++i) {
        const SavedList& page = pages[i];
        sources[i] = {page.rows.size(), [&page](std::size_t row) { return page.rows[row]; }};
    }
    return sources;
}

bool Exists(const std::string& path) {
    return fs::exists(PathOf(path));
}

class ResultSetFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() /
                  ("tw-results-file-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(folder_);
        target_ = folder_ / "results.tws";
        pages_ = PagesIn(folder_ / "pages");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The names in the folder that holds the results file, to see no temporary file stays.
    std::vector<std::string> NamesBesideTarget() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(Utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    ResultsFileStatus Save(const ResultSetSaveHooks& hooks) {
        return SaveResultSet(Utf8Of(target_), SourcesOf(pages_), hooks);
    }

    fs::path folder_;
    fs::path target_;
    std::array<SavedList, kSavedListCount> pages_;
};

TEST_F(ResultSetFile, SaveLeavesOutVanishedFilesReportsEveryRowAndLoadsBack) {
    std::vector<std::pair<ResultListKind, std::size_t>> started;
    std::size_t rowsDone = 0;
    ResultSetSaveHooks hooks;
    hooks.pathExists = Exists;
    hooks.listStarted = [&](ResultListKind kind, std::size_t rows) {
        started.emplace_back(kind, rows);
    };
    hooks.rowDone = [&] { ++rowsDone; };
    ASSERT_EQ(Save(hooks), ResultsFileStatus::Ok);

    using K = ResultListKind;
    const std::vector<std::pair<K, std::size_t>> expectedStarts = {
        {K::kDuplicates, 3}, {K::kSize, 1}, {K::kMask, 3}, {K::kDate, 1}};
    EXPECT_EQ(started, expectedStarts);
    EXPECT_EQ(rowsDone, 8u);
    EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));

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
            fs::remove(target_, ignored);
            if (hadPrevious)
                WriteBytes(target_, previous);

            int row = 0;
            ResultSetSaveHooks hooks;
            hooks.rowDone = [&] {
                if (++row == c.stopAtRow && c.throwInstead)
                    throw std::bad_alloc();
            };
            hooks.cancelRequested = [&] { return !c.throwInstead && row >= c.stopAtRow; };
            EXPECT_EQ(Save(hooks), c.status);

            if (hadPrevious) {
                EXPECT_EQ(ReadBytes(target_), previous);
                EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));
            } else {
                EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages"}));
            }
        }
    }
}

TEST_F(ResultSetFile, WriterPutsNoIncompleteFileInPlace) {
    WriteBytes(target_, "previous");
    {
        CResultSetWriter writer(Utf8Of(target_));
        ASSERT_EQ(writer.Open(), ResultsFileStatus::Ok);
        EXPECT_FALSE(writer.BeginList(ResultListKind::kSize));  // lists come in file order
        ASSERT_TRUE(writer.BeginList(ResultListKind::kDuplicates));
        EXPECT_TRUE(writer.AddRow({"C:\\a", 1}));
        EXPECT_EQ(writer.EndList(), ResultsFileStatus::Ok);
        EXPECT_EQ(writer.Commit(), ResultsFileStatus::WriteFailed);  // three lists missing
    }
    EXPECT_EQ(ReadBytes(target_), "previous");
    EXPECT_EQ(NamesBesideTarget(), (std::vector<std::string>{"pages", "results.tws"}));
}

TEST_F(ResultSetFile, OpenAndCreateFailuresAndDamagedFilesOnDisk) {
    const std::string missingFolder = Utf8Of(folder_ / "missing" / "r.tws");
    EXPECT_EQ(SaveResultSet(missingFolder, SourcesOf(pages_), {}), ResultsFileStatus::CannotCreate);

    SavedResultSet out;
    out.List(ResultListKind::kDate).rows.push_back({"kept", 0});
    const SavedResultSet before = out;
    EXPECT_EQ(LoadResultSet(missingFolder, out), ResultsFileStatus::CannotOpen);
    EXPECT_EQ(ResultsFileMessageId(ResultsFileStatus::CannotOpen), 177);

    ASSERT_EQ(Save({}), ResultsFileStatus::Ok);
    const std::string whole = ReadBytes(target_);
    WriteBytes(target_, whole.substr(0, whole.size() - 3));
    EXPECT_EQ(LoadResultSet(Utf8Of(target_), out), ResultsFileStatus::Damaged);
    EXPECT_EQ(out, before);
}

}  // namespace
}  // namespace tw
