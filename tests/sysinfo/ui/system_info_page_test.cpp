// The system-information tab: nothing read or measured until it is first shown, then the
// operating-system and processor lines, and the drive fields of a chosen drive.
#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <memory>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "sysinfo/drive_figures.h"
#include "sysinfo/processor_identification.h"
#include "sysinfo/recorded_cpuid.h"
#include "sysinfo/steady_ticks.h"
#include "sysinfo/size_texts.h"
#include "sysinfo/ui/fixed_drive_box.h"
#include "sysinfo/ui/system_info_page.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// The ten drive fields. Before a drive is chosen they are all empty, and when the space and
// geometry readings fail they all show kNoFigure.
constexpr int kDriveFields[] = {
    IDC_SYSINFO_USED_BYTES,          IDC_SYSINFO_USED_SHORT,       IDC_SYSINFO_FREE_BYTES,
    IDC_SYSINFO_FREE_SHORT,          IDC_SYSINFO_TOTAL_BYTES,      IDC_SYSINFO_TOTAL_SHORT,
    IDC_SYSINFO_SECTORS_PER_CLUSTER, IDC_SYSINFO_BYTES_PER_SECTOR, IDC_SYSINFO_CLUSTERS,
    IDC_SYSINFO_MIN_FILE_SIZE,
};

// Narrows the control's text so it compares directly with string literals and with the std::string
// results of FormatGroupedBytes, FormatShortSize and std::to_string.
std::string Field(HWND page, int id) {
    return Narrow(uitest::ItemText(page, id));
}

// Picks the item of `root` in the drive box the way the box reports a confirmed choice.
bool ChooseDrive(HWND page, const std::string& root) {
    // Scans every item of the drive box and matches it through DriveBoxRoot. It returns false when
    // no item has that root, as before the page's first showing, when the box is still empty.
    HWND box = GetDlgItem(page, IDC_SYSINFO_DRIVES);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (DriveBoxRoot(box, i) != root)
            continue;
        // CB_SETCURSEL by itself sends no notification, so the CBN_SELENDOK that the box would
        // send for a confirmed choice is posted to the page by hand.
        SendMessageW(box, CB_SETCURSEL, i, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_SYSINFO_DRIVES, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(box));
        return true;
    }
    return false;
}

// The digits of a grouped byte count ("1 234 bytes").
unsigned long long GroupedValue(std::string text) {
    // Keeps only the digits, so "1 234 bytes" becomes 1234. A field with no digits, such as a
    // dash, throws std::invalid_argument from std::stoull.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return std::stoull(digits);
}

class SystemInfoTabTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings_.general.saveWindowPos = false;
        Open();
        // The cast is null if the system-information tab holds a page of another type. The
        // assertion then stops the test before page_ is used.
        page_ = dynamic_cast<CSystemInfoPage*>(window_->Page(Tab::kSystemInfo));
        ASSERT_NE(page_, nullptr);
    }

    CSystemInfoPage* page_ = nullptr;
};

TEST_F(SystemInfoTabTest, ShowsTheProcessorLineAndTheFiguresOfDriveC) {
    HWND page = page_->Handle();
    // Start-up reads nothing and measures nothing.
    uitest::Pump(100);
    // After 100 ms of pumping, the OS line, the processor line and the drive list are still empty,
    // because the page does nothing until it is first shown.
    EXPECT_EQ(Field(page, IDC_SYSINFO_OS), "");
    EXPECT_EQ(Field(page, IDC_SYSINFO_PROCESSOR), "");
    EXPECT_EQ(SendMessageW(GetDlgItem(page, IDC_SYSINFO_DRIVES), CB_GETCOUNT, 0, 0), 0);

    window_->SelectTab(Tab::kSystemInfo);
    // The expected name comes from the live CPUID, so the test holds on any processor.
    const std::string name = IdentifyProcessor(ProcessorCpuid()).name;
    ASSERT_FALSE(name.empty());
    // The name shows at once; the clock follows when the measurement ends.
    EXPECT_EQ(Field(page, IDC_SYSINFO_PROCESSOR).rfind(name, 0), 0u);
    EXPECT_TRUE(uitest::PumpUntil([&] { return page_->ClockShown(); }, 15000));
    const std::string line = Field(page, IDC_SYSINFO_PROCESSOR);
    // Once the clock is shown, the line is the name, one space, then a whole number with no
    // leading zero and " MHz", such as "Name 3600 MHz".
    ASSERT_EQ(line.rfind(name + " ", 0), 0u) << line;
    EXPECT_TRUE(std::regex_match(line.substr(name.size() + 1), std::regex("[1-9][0-9]* MHz")))
        << line;
    EXPECT_EQ(Field(page, IDC_SYSINFO_OS).rfind("Microsoft Windows ", 0), 0u);

    // No drive is chosen at first; the fields stay empty.
    HWND box = GetDlgItem(page, IDC_SYSINFO_DRIVES);
    // The list now holds at least one drive, but CB_ERR means none is selected, which is why the
    // fields are still empty.
    EXPECT_GE(SendMessageW(box, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), CB_ERR);
    for (int id : kDriveFields)
        EXPECT_EQ(Field(page, id), "") << id;

    ASSERT_TRUE(ChooseDrive(page, "C:\\"));
    const auto total = ReadVolumeSpace("C:\\");
    const auto geometry = ReadVolumeGeometry("C:\\");
    ASSERT_TRUE(total && geometry);
    EXPECT_EQ(Field(page, IDC_SYSINFO_TOTAL_BYTES), FormatGroupedBytes(total->totalBytes));
    EXPECT_EQ(Field(page, IDC_SYSINFO_TOTAL_SHORT), FormatShortSize(total->totalBytes));
    // Used and free come from one reading, so they add up to the capacity.
    EXPECT_EQ(GroupedValue(Field(page, IDC_SYSINFO_USED_BYTES)) +
                  GroupedValue(Field(page, IDC_SYSINFO_FREE_BYTES)),
              total->totalBytes);
    EXPECT_NE(Field(page, IDC_SYSINFO_USED_SHORT), "");
    EXPECT_NE(Field(page, IDC_SYSINFO_FREE_SHORT), "");
    EXPECT_EQ(Field(page, IDC_SYSINFO_SECTORS_PER_CLUSTER),
              std::to_string(geometry->sectorsPerCluster));
    EXPECT_EQ(Field(page, IDC_SYSINFO_BYTES_PER_SECTOR), std::to_string(geometry->bytesPerSector));
    EXPECT_EQ(Field(page, IDC_SYSINFO_CLUSTERS), std::to_string(*ClusterCount(total, geometry)));
    EXPECT_EQ(Field(page, IDC_SYSINFO_MIN_FILE_SIZE),
              std::to_string(ClusterSize(geometry)) + " bytes");
}

// A page on its own over scripted facts: an Athlon whose counters say 1400 MHz.
class SystemInfoPageTest : public testing::Test {
  protected:
    void SetUp() override {
        host_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 20, 20, 700, 460,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        sources_.version = [] {
            SystemVersion version;
            version.windows = OsVersionRecord{kPlatformWindowsNt, 10, 0, 22631, "", 1};
            return version;
        };
        sources_.cpuid = &athlon_;
        sources_.fixedDrives = [] { return std::vector<std::string>{"C:\\"}; };
        sources_.clockRule.intervalMilliseconds = 10;
        // The tick factory is called per measurement. Capturing this makes every CSteadyTicks
        // count its readings into the fixture's samples_.
        sources_.ticks = [this]() -> std::unique_ptr<ITickSource> {
            return std::make_unique<test::CSteadyTicks>(1400, 500, &samples_);
        };
    }
    void TearDown() override {
        // The page goes first, while its parent window still exists.
        page_.reset();
        DestroyWindow(host_);
    }
    void Open() {
        // Tests change sources_ before calling Open, because the page receives them at
        // construction.
        page_ = std::make_unique<CSystemInfoPage>(sources_);
        ASSERT_TRUE(page_->Create(host_));
    }

    HWND host_ = nullptr;
    // Leaf 0x80000000 reports 0x80000004 as the highest extended leaf, which covers the
    // brand-string leaves. WithBrand supplies the brand text that the tests expect as the
    // processor name.
    test::CRecordedCpuid athlon_ =
        test::CRecordedCpuid{
            {0, {1, test::kAuth, test::kcAMD, test::kenti}},
            {1, {0x00000642, 0, 0, 0x0183f9ff}},
            {0x80000000, {0x80000004, 0, 0, 0}},
        }
            .WithBrand("AMD Athlon(tm) Processor");
    SystemSources sources_;
    std::atomic<int> samples_{0};
    std::unique_ptr<CSystemInfoPage> page_;
};

TEST_F(SystemInfoPageTest, MeasuresOnItsTimerAndShowsADashForADriveThatIsNotReady) {
    // Empty optionals stand for a drive that cannot be read, as when it is not ready.
    sources_.space = [](const std::string&) { return std::optional<VolumeSpace>(); };
    sources_.geometry = [](const std::string&) { return std::optional<VolumeGeometry>(); };
    Open();
    uitest::Pump(100);
    // Creating the page and pumping for 100 ms takes no counter readings at all.
    EXPECT_EQ(samples_, 0);

    ShowWindow(page_->Handle(), SW_SHOW);
    // At the first showing, the brand appears at once without a frequency.
    EXPECT_EQ(Field(page_->Handle(), IDC_SYSINFO_PROCESSOR), "AMD Athlon(tm) Processor");
    EXPECT_TRUE(uitest::PumpUntil([&] { return page_->ClockShown(); }));
    // Three readings of the counters: two stretches of 500 ms that agree.
    EXPECT_EQ(samples_, 3);
    EXPECT_EQ(Field(page_->Handle(), IDC_SYSINFO_PROCESSOR), "AMD Athlon(tm) Processor 1400 MHz");
    EXPECT_EQ(Field(page_->Handle(), IDC_SYSINFO_OS), "Microsoft Windows 11  (Build 22631)");

    ASSERT_TRUE(ChooseDrive(page_->Handle(), "C:\\"));
    // With no space and no geometry, every drive field shows the dash kNoFigure rather than
    // staying empty.
    for (int id : kDriveFields)
        EXPECT_EQ(Field(page_->Handle(), id), kNoFigure) << id;
}

TEST_F(SystemInfoPageTest, CountersThatCannotBeReadGiveZeroAtOnce) {
    // A null tick source means the counters cannot be read.
    sources_.ticks = [] { return std::unique_ptr<ITickSource>(); };
    Open();
    ShowWindow(page_->Handle(), SW_SHOW);
    EXPECT_TRUE(page_->ClockShown());
    // The line then ends in a bare 0 with no " MHz", and the clock counts as shown without any
    // pumping.
    EXPECT_EQ(Field(page_->Handle(), IDC_SYSINFO_PROCESSOR), "AMD Athlon(tm) Processor 0");
}

TEST_F(SystemInfoPageTest, ClosingWhileMeasuringReadsTheCountersNoMore) {
    // The 1000-measurement limit keeps the measurement running well past the 150 ms pump below.
    sources_.clockRule.intervalMilliseconds = 30;
    sources_.clockRule.maximumMeasurements = 1000;
    sources_.ticks = [this]() -> std::unique_ptr<ITickSource> {
        // Stretches that never agree: 1400 MHz over 500 ms, then over 1000 ms, and so on.
        class CDrifting final : public ITickSource {
          public:
            explicit CDrifting(std::atomic<int>& samples) : samples_(samples) {}
            std::uint64_t TimerFrequency() const override { return 1000; }
            TickSample Sample() override {
                ++samples_;
                // Each reading moves time on by 500 ticks at 1000 per second, which is 0.5 s. Odd
                // readings add 700M cycles and even ones add 1400M, so successive stretches
                // measure 2800 MHz, then 1400 MHz, and never agree.
                now_ += 500;
                cycles_ += (samples_ % 2 ? 700000000ull : 1400000000ull);
                return {cycles_, now_};
            }
            // Sleep returns at once, so only the page's own timer paces the readings.
            void Sleep(std::uint32_t) override {}

          private:
            std::atomic<int>& samples_;
            std::uint64_t now_ = 0;
            std::uint64_t cycles_ = 0;
        };
        return std::make_unique<CDrifting>(samples_);
    };
    Open();
    ShowWindow(page_->Handle(), SW_SHOW);
    // Waiting for at least three readings ensures that measuring has begun, and the disagreeing
    // stretches keep the clock from being shown.
    EXPECT_TRUE(uitest::PumpUntil([&] { return samples_ >= 3; }));
    EXPECT_FALSE(page_->ClockShown());
    page_.reset();
    const int atClose = samples_;
    uitest::Pump(150);
    // 150 ms is five 30 ms intervals. An unchanged count means destroying the page stopped its
    // timer.
    EXPECT_EQ(samples_, atClose);
}

class SystemInfoScreenshots : public uitest::MainWindowFixture {};

TEST_F(SystemInfoScreenshots, DISABLED_SystemInformationTab) {
    // Places the window at 40,40 with a size of 760 by 520, so every screenshot has the same
    // frame.
    settings_.window = {40, 40, 40 + 760, 40 + 520};
    Open();
    CMainWindow& window = *window_;
    window.SelectTab(Tab::kSystemInfo);
    auto* page = dynamic_cast<CSystemInfoPage*>(window.Page(Tab::kSystemInfo));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(uitest::PumpUntil([&] { return page->ClockShown(); }, 15000));
    // The screenshot shows the drive fields of C:\, so that drive must be in the list.
    EXPECT_TRUE(ChooseDrive(page->Handle(), "C:\\"));
    uitest::Pump(300);
    EXPECT_TRUE(uitest::SaveScreenshot(window.Handle(), "system-information"));
}

}  // namespace
}  // namespace tw
