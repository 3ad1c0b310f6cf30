// Leaving the program from the tray while a long task runs in the background: the task is
// cancelled and its thread has ended before the window and what the task uses are gone, and
// the settings are written as at any exit.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ini_document.h"
#include "resource.h"
#include "results/operations/scripted_operations.h"
#include "support/forwarding_file_system.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// A scripted disk that answers slowly, so a long task is surely still running when the program
// is left: each listed entry and each compression takes a few milliseconds.
class CSlowFileSystem final : public test::CForwardingFileSystem {
  public:
    explicit CSlowFileSystem(test::CScriptedFileSystem& files) : CForwardingFileSystem(files) {}
    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        return inner_.List(folder, pattern, [&](const DirEntry& entry) {
            Sleep(5);
            ++listed;
            return onEntry(entry);
        });
    }

    std::atomic<int> listed{0};

};

class CSlowOperations final : public test::CScriptedOperations {
  public:
    using CScriptedOperations::CScriptedOperations;
    int Compress(const std::string& path) override {
        Sleep(20);
        ++compressed;
        return CScriptedOperations::Compress(path);
    }
    std::atomic<int> compressed{0};
};

constexpr int kFiles = 800;

class ExitWhileWorkingTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveLastSearch = false;
        files_.SetVolume({true, 4096});
        for (int i = 0; i < kFiles; ++i)
            files_.AddFile(Path(i), std::string(5000, 'x'));
        Open("Tidewrack.exe", &slowFiles_, &operations_);
    }
    std::string Path(int i) const {
        return test::ScriptedPath("work/d" + std::to_string(i % 10) + "/f" + std::to_string(i) +
                                  ".tmp");
    }

    // Starts the task, sends it to the background with "Фоновый", then picks "Выход" of the
    // tray menu; the window must be gone at once, the task ended with it.
    void ExitFromTheTrayWhile(const std::function<void()>& start,
                              const std::function<int()>& workDone, int workInFull) {
        start();
        ASSERT_TRUE(window_->Operation().Running());
        HWND progress = window_->Progress().Handle();
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(progress) && workDone() > 0; }));
        uitest::ClickButton(progress, IDC_PROGRESS_BACKGROUND);
        ASSERT_TRUE(PumpUntil([&] { return window_->Tray().IsShown(); }));
        EXPECT_FALSE(IsWindowVisible(window_->Handle()));
        ASSERT_TRUE(window_->Operation().Running()) << "the task ended before the exit";

        PostMessageW(window_->Handle(), WM_COMMAND, ID_TRAY_EXIT, 0);
        ASSERT_TRUE(PumpUntil([&] { return window_->Handle() == nullptr; }, 3000));
        EXPECT_FALSE(window_->Operation().Running());
        // The task's thread has ended: nothing moves any more.
        const int done = workDone();
        EXPECT_LT(done, workInFull);
        uitest::Pump(300);
        EXPECT_EQ(workDone(), done);
        window_.reset();

        IniDocument written;
        written.SetPath(environment_.iniPath);
        ASSERT_TRUE(written.Load());
        EXPECT_EQ(written.GetText("General", "FirstTime"), "0");
    }

    test::CScriptedFileSystem files_;
    CSlowFileSystem slowFiles_{files_};
    CSlowOperations operations_{files_};
};

TEST_F(ExitWhileWorkingTest, ExitFromTheTrayDuringABackgroundSearchEndsCleanly) {
    SearchRequest& request = window_->Request();
    request.folders = {test::ScriptedFolder("work")};
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    ExitFromTheTrayWhile([&] { window_->StartSearch(); }, [&] { return slowFiles_.listed.load(); },
                         kFiles);
}

TEST_F(ExitWhileWorkingTest, ExitFromTheTrayDuringABackgroundCompressionEndsCleanly) {
    CResultList& list = List(Tab::kMask);
    FoundRowBatch rows;
    std::vector<size_t> all;
    for (int i = 0; i < kFiles; ++i) {
        FoundRow row;
        row.record.path = Path(i);
        row.record.size = row.record.sizeOnDisk = 5000;
        row.record.attributes = FILE_ATTRIBUTE_ARCHIVE;
        rows.push_back(row);
        all.push_back(all.size());
    }
    list.AddFoundRows(rows);
    list.SetCheckedRows(all, true);
    ASSERT_EQ(list.Rows().Counters().checkedCount, static_cast<size_t>(kFiles));
    window_->SelectTab(Tab::kMask);
    ExitFromTheTrayWhile([&] { list.OnCommand(ID_ROW_COMPRESS); },
                         [&] { return operations_.compressed.load(); }, kFiles);
}

}  // namespace
}  // namespace tw
