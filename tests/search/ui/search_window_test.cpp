// A search started from the main window over a temporary tree: the progress window, Cancel and
// the statistics dialog.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// Holds the text of each statistics field; byDate is read from IDC_STAT_OLD.
struct StatisticsTexts {
    std::wstring identical, bySize, byMask, byDate, total, time;
};

class SearchWindowTest : public uitest::MainWindowFixture {
  protected:
    // The fixture opens the main window before each test, so every test can fill the request and
    // settings and then call StartSearch.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
    }

    // Points the search at the whole tree, with a trailing backslash, and switches on all four
    // passes.
    void SearchAll(const uitest::TempFolder& tree) {
        SearchRequest& request = window_->Request();
        request.folders = {tree.Utf8() + "\\"};
        request.findByMask = request.findBySize = request.findDuplicates = request.findByDate =
            true;
    }

    // Answers the statistics dialog when it opens, keeping what it shows.
    void ReadStatisticsWhenShown() {
        // The callback reads every field and then clicks OK, so the dialog closes and the pump
        // waiting on shown_ can return.
        uitest::AnswerNextDialog(
            [this](HWND dialog) {
                shown_ = StatisticsTexts{uitest::ItemText(dialog, IDC_STAT_IDENTICAL),
                                         uitest::ItemText(dialog, IDC_STAT_SIZE),
                                         uitest::ItemText(dialog, IDC_STAT_MASK),
                                         uitest::ItemText(dialog, IDC_STAT_OLD),
                                         uitest::ItemText(dialog, IDC_STAT_TOTAL),
                                         uitest::ItemText(dialog, IDC_STAT_TIME)};
                uitest::ClickButton(dialog, IDOK);
            },
            Own());
    }

    // Stays empty until the statistics dialog has been answered; the PumpUntil calls wait on
    // has_value.
    std::optional<StatisticsTexts> shown_;
};

TEST_F(SearchWindowTest, SearchShowsProgressThenTheStatisticsOfWhatItFound) {
    uitest::TempFolder tree;
    uitest::WriteBytes(tree.Path() / "a.tmp", "scratch");
    uitest::WriteBytes(tree.Path() / "sub" / "b.bak", "old copy");
    uitest::WriteBytes(tree.Path() / "empty.txt", "");
    // one.dat1 and two.dat1 hold the same 3000 bytes in different folders, the pair counted as
    // identical files.
    uitest::WriteBytes(tree.Path() / "one.dat1", std::string(3000, 'x'));
    uitest::WriteBytes(tree.Path() / "sub" / "two.dat1", std::string(3000, 'x'));
    // Six files in all, the total the dialog must report; hollow is a folder and is not counted.
    uitest::WriteBytes(tree.Path() / "unique.txt", "nothing like it");
    std::filesystem::create_directories(tree.Path() / "hollow");
    SearchAll(tree);
    settings_.date.windowKind = 1;  // the last 0 days: nothing is old enough to be listed
    settings_.date.days = 0;

    ReadStatisticsWhenShown();
    // StartSearch returns while the search is still running, so the progress window is up and the
    // main window is disabled.
    window_->StartSearch();
    EXPECT_TRUE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_FALSE(IsWindowEnabled(window_->Handle()));

    // Pumps messages until the dialog callback has run, failing if the 20000 limit passes first.
    ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000));
    // When the search ends, the progress window hides and the main window is enabled again.
    EXPECT_FALSE(IsWindowVisible(window_->Progress().Handle()));
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    // substr(0, 10) compares only the count up to the tab, not the text after it.
    EXPECT_EQ(shown_->byMask.substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(shown_->identical.substr(0, 10), L"Файлов: 2\t");
    // The empty file and the empty folder.
    EXPECT_EQ(shown_->bySize.substr(0, 10), L"Файлов: 2\t");
    EXPECT_EQ(shown_->total, L"6 Файлов");
    // Only the length of the elapsed time is checked, because its value changes from run to run.
    EXPECT_EQ(shown_->time.size(), 8u);
}

TEST_F(SearchWindowTest, CancelEndsTheWalkAndSkipsThePasses) {
    uitest::TempFolder tree;
    // 1500 files spread over d0 to d14, 100 in each, keep the walk busy long enough for Cancel to
    // land while it runs.
    constexpr int kFiles = 1500;
    for (int i = 0; i < kFiles; ++i)
        uitest::WriteBytes(
            tree.Path() / ("d" + std::to_string(i % 15)) / (std::to_string(i) + ".tmp"), "x");
    SearchAll(tree);

    ReadStatisticsWhenShown();
    window_->StartSearch();
    ASSERT_TRUE(IsWindowVisible(window_->Progress().Handle()));
    uitest::ClickButton(window_->Progress().Handle(), IDCANCEL);

    ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000));
    // A mask count of 0 shows that the passes after the walk did not run.
    EXPECT_EQ(shown_->byMask.substr(0, 10), L"Файлов: 0\t");
    // stoi reads the leading number of the total; a value under 1500 shows the walk stopped early.
    const int analysed = std::stoi(shown_->total);
    EXPECT_LT(analysed, kFiles);
}

TEST_F(SearchWindowTest, TrayTipNamesThePassThatRuns) {
    uitest::TempFolder tree;
    uitest::WriteBytes(tree.Path() / "a.tmp", "scratch");
    uitest::WriteBytes(tree.Path() / "one" / "same.txt", "twin");
    uitest::WriteBytes(tree.Path() / "two" / "same.txt", "twin");
    SearchAll(tree);
    // compareFiles sets the tip that the duplicate pass is expected to show.
    struct Case {
        bool compareFiles;
        const wchar_t* identical;
    };
    for (const Case& c :
         {Case{true, L"Поиск одинаковых"}, Case{false, L"Поиск одинаковых папок"}}) {
        SCOPED_TRACE(c.compareFiles);
        settings_.duplicates.compareFiles = c.compareFiles;
        // Every tip the tray shows, read before each message the search posts and when the
        // statistics open.
        std::vector<std::wstring> tips;
        // Records a tip only when it differs from the last one, so tips holds each distinct state
        // in the order it appeared.
        const auto keep = [&] {
            const std::wstring& tip = window_->Tray().Tooltip();
            if (tips.empty() || tips.back() != tip)
                tips.push_back(tip);
        };
        // Cleared so that the second case waits for its own dialog.
        shown_.reset();
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                keep();
                shown_ = StatisticsTexts{};
                uitest::ClickButton(dialog, IDOK);
            },
            Own());
        window_->StartSearch();
        ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000,
                                      [&](MSG&) {
                                          keep();
                                          return false;
                                      }));
        // The passes run in the order mask, size, duplicates, date, and then the tip returns to
        // the program name.
        const std::vector<std::wstring> expected = {L"Анализ...",        L"Поиск по маске",
                                                    L"Поиск по размеру", c.identical,
                                                    L"Поиск по дате",    L"Tidewrack"};
        EXPECT_EQ(tips, expected);
    }
}

TEST_F(SearchWindowTest, DuplicateSearchLeavesTheAccessTimesOfTheFilesItRead) {
    uitest::TempFolder tree;
    // Three identical files of 100000 bytes, so the duplicate pass has to read their contents.
    const std::string content(100000, 'd');
    const std::vector<std::filesystem::path> files = {
        tree.Path() / "one.bin", tree.Path() / "sub" / "two.bin", tree.Path() / "three.bin"};
    for (const auto& file : files)
        uitest::WriteBytes(file, content);
    // 1 June 2015, long before any access the search could make.
    FILETIME june2015{};
    // SYSTEMTIME field order: year, month, day of week, day, hour, minute, second, milliseconds.
    SYSTEMTIME date{2015, 6, 1, 1, 12, 0, 0, 0};
    SystemTimeToFileTime(&date, &june2015);
    const auto accessTime = [](const std::filesystem::path& file) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data);
        // Joins the high and low halves of the last access time into one 64-bit count for
        // comparison.
        return (static_cast<std::uint64_t>(data.ftLastAccessTime.dwHighDateTime) << 32) |
               data.ftLastAccessTime.dwLowDateTime;
    };
    for (const auto& file : files) {
        // FILE_WRITE_ATTRIBUTES is the access SetFileTime needs; the creation time is left alone
        // and the access and write times are set to the June date.
        HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        SetFileTime(handle, nullptr, &june2015, &june2015);
        CloseHandle(handle);
    }
    const std::uint64_t before = accessTime(files[0]);
    // Confirms the old access time was stored, because otherwise the final comparison would prove
    // nothing.
    ASSERT_EQ(before,
              (static_cast<std::uint64_t>(june2015.dwHighDateTime) << 32) | june2015.dwLowDateTime);

    SearchRequest& request = window_->Request();
    request.folders = {tree.Utf8() + "\\"};
    request.findDuplicates = true;
    ReadStatisticsWhenShown();
    window_->StartSearch();
    ASSERT_TRUE(uitest::PumpUntil([&] { return shown_.has_value(); }, 20000));
    // All three files are found identical, which means each one was read.
    EXPECT_EQ(shown_->identical.substr(0, 10), L"Файлов: 3\t");
    for (const auto& file : files)
        EXPECT_EQ(accessTime(file), before) << file.string();
}

}  // namespace
}  // namespace tw
