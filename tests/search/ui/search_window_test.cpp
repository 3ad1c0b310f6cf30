// A search started from the main window over a temporary tree: the progress window, Cancel and
// the statistics dialog.
#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

#include "resource.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

struct StatisticsTexts {
    std::wstring identical, bySize, byMask, byDate, total, time;
};

class SearchWindowTest : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
    }

    void SearchAll(const uitest::TempFolder& tree) {
        SearchRequest& request = window_->Request();
        request.folders = {tree.Utf8() + "\\"};
        request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    }

    // Answers the statistics dialog when it opens, keeping what it shows.
    void ReadStatisticsWhenShown() {
        uitest::AnswerNextDialog([this](HWND dialog) {
            shown_ = StatisticsTexts{uitest::ItemText(dialog, IDC_STAT_IDENTICAL),
                                     uitest::ItemText(dialog, IDC_STAT_SIZE),
                                     uitest::ItemText(dialog, IDC_STAT_MASK),
                                     uitest::ItemText(dialog, IDC_STAT_OLD),
                                     uitest::ItemText(dialog, IDC_STAT_TOTAL),
                                     uitest::ItemText(dialog, IDC_STAT_TIME)};
            uitest::ClickButton(dialog, IDOK);
        }, Own());
    }

    std::optional<StatisticsTexts> shown_;
};

TEST_F(SearchWindowTest, SearchShowsProgressThenTheStatisticsOfWhatItFound) {
    uitest::TempFolder tree;
    uitest::WriteBytes(tree.Path() / "a.tmp", "scratch");
    uitest::WriteBytes(tree.Path() / "sub" / "b.bak", "old copy");
    uitest::WriteBytes(tree.Path() / "empty.txt", "");
    uitest::WriteBytes(tree.Path() / "one.dat1", std::string(3000, 'x'));
    uitest::WriteBytes(tree.Path() / "sub" / "two.dat1", std::string(3000, 'x'));
    uitest::WriteBytes(tree.Path() / "unique.txt", "nothing like it");
    std::filesystem::create_directories(tree.Path() / "hollow");
    SearchAll(tree);
    settings_.date.windowKind = 1;  // the last 0 days: nothing is old enough to be listed
    settings_.date.days = 0;

    ReadStatisticsWhenShown();
    window_->StartSearch();
    EXPECT_TRUE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_FALSE(IsWindowEnabled(window_->Handle()));

    ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000));
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    EXPECT_EQ(shown_->byMask.substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(shown_->identical.substr(0, 10), L"Файлов: 2\t");
    // The empty file and the empty folder.
    EXPECT_EQ(shown_->bySize.substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(shown_->total, L"6 Файлов");
    EXPECT_EQ(shown_->time.size(), 8u);
}

TEST_F(SearchWindowTest, CancelEndsTheWalkAndSkipsThePasses) {
    uitest::TempFolder tree;
    constexpr int kFiles = 1500;
    for (int i = 0; i < kFiles; ++i)
        uitest::WriteBytes(tree.Path() / ("d" + std::to_string(i % 15)) / (std::to_string(i) + ".tmp"),
                          "x");
    SearchAll(tree);

    ReadStatisticsWhenShown();
    window_->StartSearch();
    ASSERT_TRUE(IsWindowVisible(window_->Progress().Handle()));
    uitest::ClickButton(window_->Progress().Handle(), IDCANCEL);

    ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000));
    EXPECT_EQ(shown_->byMask.substr(0, 10), L"Файлов: 0\t");
    const int analysed = std::stoi(shown_->total);
    EXPECT_LT(analysed, kFiles);
}

}  // namespace
}  // namespace tw
