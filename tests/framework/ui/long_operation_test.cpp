// The runner of the program's long work: pieces reach the window thread in the order they were
// handed over and before the result; the result comes after the progress window is gone; a task
// that throws ends with its failure value; one task at a time; and a task abandoned at exit is
// cancelled and joined, and nothing it sent is shown afterwards.
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "framework/long_operation.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

class LongOperationTest : public testing::Test {
  protected:
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        ASSERT_TRUE(operation_.Create(owner_));
    }
    void TearDown() override {
        operation_.Abandon();
        operation_.Window().Destroy();
        DestroyWindow(owner_);
    }

    HWND owner_ = nullptr;
    CLongOperation operation_;
};

TEST_F(LongOperationTest, PiecesArriveInOrderAndTheResultAfterTheWindowHides) {
    constexpr int kPieces = 500;
    std::vector<int> received;
    bool finished = false;
    int shownSum = 0;
    bool windowUpAtFinish = true;
    bool ownerEnabledAtFinish = false;
    std::size_t piecesAtFinish = 0;

    LongTask<int, int> task;
    task.title = IDS_SEARCHING;
    task.work = [](IOperationReport<int>& report) {
        int sum = 0;
        for (int i = 1; i <= kPieces; ++i) {
            report.HandOver(int(i));
            sum += i;
        }
        return sum;
    };
    task.receive = [&](int&& piece) { received.push_back(piece); };
    task.finish = [&](int&& sum) {
        finished = true;
        shownSum = sum;
        windowUpAtFinish = IsWindowVisible(operation_.Window().Handle()) != FALSE;
        ownerEnabledAtFinish = IsWindowEnabled(owner_) != FALSE;
        piecesAtFinish = received.size();
    };
    ASSERT_TRUE(operation_.Start(std::move(task)));
    EXPECT_TRUE(operation_.Running());
    EXPECT_TRUE(IsWindowVisible(operation_.Window().Handle()));
    EXPECT_FALSE(IsWindowEnabled(owner_)) << "the progress window disables its owner";

    ASSERT_TRUE(uitest::PumpUntil([&] { return finished; }, 10000));
    EXPECT_FALSE(operation_.Running());
    EXPECT_EQ(shownSum, kPieces * (kPieces + 1) / 2);
    EXPECT_FALSE(windowUpAtFinish);
    EXPECT_TRUE(ownerEnabledAtFinish);
    ASSERT_EQ(piecesAtFinish, static_cast<std::size_t>(kPieces)) << "every piece before the result";
    for (int i = 0; i < kPieces; ++i)
        ASSERT_EQ(received[i], i + 1) << "in the order they were handed over";
}

TEST_F(LongOperationTest, ATaskThatThrowsEndsWithItsFailureValueAndTheNextOneRuns) {
    std::vector<int> results;
    for (const bool throws : {true, false}) {
        LongTask<int> task;
        task.title = IDS_SEARCHING;
        task.ifFailed = -1;
        task.work = [throws](IOperationReport<NoPieces>&) -> int {
            if (throws)
                throw std::runtime_error("disk went away");
            return 7;
        };
        task.finish = [&](int&& result) { results.push_back(result); };
        ASSERT_TRUE(operation_.Start(std::move(task)));
        ASSERT_TRUE(uitest::PumpUntil([&] { return !operation_.Running(); }, 10000));
    }
    EXPECT_EQ(results, (std::vector<int>{-1, 7}));
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(LongOperationTest, OneTaskAtATimeAndAnAbandonedTaskShowsNothingMore) {
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    int received = 0;
    bool finished = false;

    LongTask<bool, int> task;
    task.title = IDS_SEARCHING;
    task.work = [&](IOperationReport<int>& report) {
        started = true;
        // Hands pieces over until it is cancelled: some are still in flight when the task goes.
        while (!report.Cancelled()) {
            report.HandOver(1);
            Sleep(1);
        }
        sawCancel = true;
        return true;
    };
    task.receive = [&](int&&) { ++received; };
    task.finish = [&](bool&&) { finished = true; };
    ASSERT_TRUE(operation_.Start(std::move(task)));
    ASSERT_TRUE(uitest::PumpUntil([&] { return started && received > 0; }, 10000));

    LongTask<bool> second;
    second.work = [](IOperationReport<NoPieces>&) { return true; };
    EXPECT_FALSE(operation_.Start(std::move(second))) << "one task at a time";

    Sleep(50);  // without pumping: pieces pile up in the queue
    operation_.Abandon();
    EXPECT_TRUE(sawCancel) << "the task was cancelled and its thread joined";
    EXPECT_FALSE(operation_.Running());
    EXPECT_FALSE(IsWindowVisible(operation_.Window().Handle()));
    const int receivedAtAbandon = received;
    uitest::Pump(200);
    EXPECT_EQ(received, receivedAtAbandon) << "pieces still in flight are dropped";
    EXPECT_FALSE(finished) << "an abandoned task's result is never shown";
}

}  // namespace
}  // namespace tw
