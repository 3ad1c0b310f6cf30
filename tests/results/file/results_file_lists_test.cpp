// Loading a results file for the pages: the lists handed over in file order with the rows whose
// files still exist, refused files, and a cancel, on a scripted file system.
#include "results/file/results_file_load.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/file/result_set_codec.h"
#include "support/forwarding_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

const std::array<std::string, kSavedListCount> kCaptions = {"identical", "size", "mask", "date"};

// Keeps every list handed over and what the progress showed at that moment; can press Cancel
// when the first list arrives.
class CListRecorder : public IOperationReport<LoadedList> {
  public:
    OperationProgress& Progress() override { return progress; }
    void HandOver(LoadedList&& list) override {
        shown.push_back(*progress.Line1() + " " + std::to_string(progress.Position()) + "/" +
                        std::to_string(progress.Upper()));
        lists.push_back(std::move(list));
        if (cancelOnFirst)
            progress.RequestCancel();
    }
    std::vector<std::string> Paths(std::size_t index) const {
        std::vector<std::string> paths;
        for (const FoundRow& row : lists.at(index).rows)
            paths.push_back(row.record.path);
        return paths;
    }

    OperationProgress progress;
    std::vector<LoadedList> lists;
    std::vector<std::string> shown;
    bool cancelOnFirst = false;
};

class ResultsFileListsTest : public testing::Test {
  protected:
    void SetUp() override {
        files_.SetVolume({false, 4096});
        for (const char* name : {"dup1", "dup2", "dup3", "empty", "a.tmp", "c.bak", "old.doc"})
            files_.AddFile(ScriptedPath(name), std::string(5000, 'x'));
        Add(ResultListKind::kDuplicates, "dup1", 7);
        Add(ResultListKind::kDuplicates, "dup2", 7);
        Add(ResultListKind::kDuplicates, "gone", 7);
        Add(ResultListKind::kDuplicates, "dup3", 9);
        Add(ResultListKind::kSize, "empty", 0);
        Add(ResultListKind::kMask, "a.tmp", 0);
        Add(ResultListKind::kMask, "b.gone", 0);
        Add(ResultListKind::kMask, "c.bak", 0);
        Add(ResultListKind::kDate, "old.doc", 0);
    }
    void Add(ResultListKind kind, const std::string& name, std::uint32_t key) {
        saved_.List(kind).rows.push_back({ScriptedPath(name), key});
    }
    void WriteFile(const std::string& bytes) { files_.AddFile(file_, bytes); }

    test::CScriptedFileSystem files_;
    SavedResultSet saved_;
    const std::string file_ = ScriptedPath("results.tws");
};

TEST_F(ResultsFileListsTest, HandsOverEachListInFileOrderWithTheRowsThatStillExist) {
    WriteFile(*EncodeResultSet(saved_));
    CListRecorder report;
    ASSERT_EQ(LoadResultLists(files_, file_, kCaptions, report), ResultsFileStatus::Ok);

    ASSERT_EQ(report.lists.size(), 4u);
    for (std::size_t i = 0; i < kSavedListOrder.size(); ++i)
        EXPECT_EQ(report.lists[i].kind, kSavedListOrder[i]) << i;
    EXPECT_EQ(report.Paths(0), (std::vector<std::string>{ScriptedPath("dup1"), ScriptedPath("dup2"),
                                                         ScriptedPath("dup3")}));
    EXPECT_EQ(report.Paths(2),
              (std::vector<std::string>{ScriptedPath("a.tmp"), ScriptedPath("c.bak")}));
    EXPECT_EQ(report.lists[0].rows[2].groupKey, 9u);
    // Sizes come from the file system as it is now.
    EXPECT_EQ(report.lists[3].rows.at(0).record.size, 5000u);
    EXPECT_EQ(report.lists[3].rows.at(0).record.sizeOnDisk, 8192u);
    // Every saved row was one step of its list, vanished ones too.
    EXPECT_EQ(report.shown,
              (std::vector<std::string>{"identical 4/4", "size 1/1", "mask 3/3", "date 1/1"}));
}

TEST_F(ResultsFileListsTest, ARefusedFileHandsNothingOver) {
    const std::string whole = *EncodeResultSet(saved_);
    struct Case {
        const char* name;
        std::string bytes;  // no file when empty
        ResultsFileStatus status;
    };
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() - 3), ResultsFileStatus::Damaged},
        {"later format", whole.substr(0, 4) + std::string("\x9B\0\0\0", 4),
         ResultsFileStatus::LaterVersion},
        {"missing", "", ResultsFileStatus::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CScriptedFileSystem files;
        if (!c.bytes.empty())
            files.AddFile(file_, c.bytes);
        CListRecorder report;
        EXPECT_EQ(LoadResultLists(files, file_, kCaptions, report), c.status);
        EXPECT_TRUE(report.lists.empty());
    }
}

// Presses Cancel when the load asks about `cancelAt`.
class CCancellingFiles : public test::CForwardingFileSystem {
  public:
    CCancellingFiles(IFileSystem& files, OperationProgress& progress, std::string cancelAt)
        : CForwardingFileSystem(files), progress_(progress), cancelAt_(std::move(cancelAt)) {}
    bool GetInfo(const std::string& path, DirEntry& info) override {
        if (path == cancelAt_)
            progress_.RequestCancel();
        return inner_.GetInfo(path, info);
    }

  private:
    OperationProgress& progress_;
    std::string cancelAt_;
};

TEST_F(ResultsFileListsTest, CancelHandsOverTheListInHandAndReadsNoLaterOne) {
    WriteFile(*EncodeResultSet(saved_));
    // Inside the mask list, at its first row: that list comes with the row in hand.
    {
        CListRecorder report;
        CCancellingFiles files(files_, report.progress, ScriptedPath("a.tmp"));
        EXPECT_EQ(LoadResultLists(files, file_, kCaptions, report), ResultsFileStatus::Cancelled);
        ASSERT_EQ(report.lists.size(), 3u);
        EXPECT_EQ(report.lists[2].kind, ResultListKind::kMask);
        EXPECT_EQ(report.Paths(2), std::vector<std::string>{ScriptedPath("a.tmp")});
    }
    // Between two lists: the next one is not read.
    {
        CListRecorder report;
        report.cancelOnFirst = true;
        EXPECT_EQ(LoadResultLists(files_, file_, kCaptions, report), ResultsFileStatus::Cancelled);
        ASSERT_EQ(report.lists.size(), 1u);
        EXPECT_EQ(report.lists[0].rows.size(), 3u);
    }
}

}  // namespace
}  // namespace tw
