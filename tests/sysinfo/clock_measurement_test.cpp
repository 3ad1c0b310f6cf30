// The clock rule over a scripted tick source: cycles over the measured interval, 64-bit counts,
// two measurements in a row within 1 %.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "sysinfo/clock_measurement.h"
#include "sysinfo/processor_info.h"
#include "sysinfo/recorded_cpuid.h"

namespace tw {
namespace {

// Answers each measurement with the cycles of a given clock over a given real interval, whatever
// the interval it was asked to sleep; timer counts of 100 ns, as QueryPerformanceCounter has.
class CScriptedTicks final : public ITickSource {
  public:
    struct Stretch {
        double megahertz;
        double milliseconds;
    };
    explicit CScriptedTicks(std::vector<Stretch> stretches, std::uint64_t firstCycles = 1000)
        : stretches_(std::move(stretches)), cycles_(firstCycles) {}

    std::uint64_t TimerFrequency() const override { return kFrequency; }

    TickSample Sample() override {
        if (started_) {
            // The end of the stretch that the sleep began.
            const Stretch& s = stretches_.at(measured_++);
            timer_ += static_cast<std::uint64_t>(s.milliseconds * kFrequency / 1000);
            cycles_ += static_cast<std::uint64_t>(s.megahertz * s.milliseconds * 1000);
        } else {
            // Time passes between one measurement and the next.
            timer_ += 12345;
            cycles_ += 777777;
        }
        started_ = !started_;
        return {cycles_, timer_};
    }

    void Sleep(std::uint32_t milliseconds) override { sleeps_.push_back(milliseconds); }

    int Measured() const { return measured_; }
    const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }

  private:
    static constexpr std::uint64_t kFrequency = 10000000;
    std::vector<Stretch> stretches_;
    std::uint64_t cycles_;
    std::uint64_t timer_ = 5000000000;
    bool started_ = false;
    int measured_ = 0;
    std::vector<std::uint32_t> sleeps_;
};

TEST(MeasureClock, TwoMeasurementsInARowWithinOnePercent) {
    struct Case {
        const char* what;
        std::vector<CScriptedTicks::Stretch> stretches;
        std::optional<std::uint32_t> megahertz;
        int measurements;
    };
    const std::vector<Case> cases = {
        // Sleeping 500 ms took 501 to 512 ms: dividing by the measured time gives 2600 each
        // time, where a fixed 500 ms would give 2605 and 2662.
        {"measured interval", {{2600, 501}, {2600, 512}}, 2600, 2},
        // The figures seen on a real machine: 2601 and 2606 are the first pair within 1 %.
        {"recorded sequence",
         {{2601, 500}, {2638, 500}, {2601, 500}, {2606, 500}, {2660, 500}},
         2604,
         4},
        // 1 % of the larger of the two is accepted, a little more is not.
        {"at one percent", {{1000, 500}, {990, 500}}, 995, 2},
        {"beyond one percent", {{1000, 500}, {989, 500}, {989, 500}}, 989, 3},
        // Agreement at the last measurement still counts.
        {"tenth",
         {{1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {3000, 500},
          {3000, 500}},
         3000,
         10},
        {"never agree",
         {{1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500},
          {1000, 500},
          {2000, 500}},
         std::nullopt,
         10},
        // More than 2^32 cycles in one measurement: 6 GHz over 1.2 s.
        {"64-bit counts", {{6000, 1200}, {6000, 1200}}, 6000, 2},
        // A timer that did not move is no measurement.
        {"timer stood still", {{2600, 0}, {2600, 500}, {2600, 500}}, 2600, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedTicks ticks(c.stretches);
        EXPECT_EQ(MeasureClock(ticks), c.megahertz);
        EXPECT_EQ(ticks.Measured(), c.measurements);
        EXPECT_EQ(ticks.Sleeps(), std::vector<std::uint32_t>(c.measurements, 500));

        // The same stretches measured one at a time, as a window's timer does it.
        CScriptedTicks stepped(c.stretches);
        CClockMeasurement measurement(stepped.TimerFrequency());
        int ends = 0;
        bool over = false;
        while (!over && ends < 20) {
            measurement.Begin(stepped.Sample());
            over = measurement.End(stepped.Sample());
            ++ends;
        }
        EXPECT_TRUE(over);
        EXPECT_EQ(ends, c.measurements);
        EXPECT_EQ(measurement.Result(), c.megahertz);
        EXPECT_TRUE(stepped.Sleeps().empty());
    }
}

TEST(MeasureClock, CycleCounterPastThirtyTwoBitsKeepsCounting) {
    // The counter starts just below 2^32 and 2^40; a 32-bit difference would wrap.
    for (const std::uint64_t first : {0xFFFFFF00ull, 0xFFFFFFFF00ull}) {
        CScriptedTicks ticks({{3000, 500}, {3000, 500}}, first);
        EXPECT_EQ(MeasureClock(ticks), 3000u);
    }
}

TEST(MeasureClock, StopEndsItBeforeTheNextMeasurement) {
    CScriptedTicks ticks({{1000, 500}, {2000, 500}});
    std::atomic<bool> stop{true};
    EXPECT_EQ(MeasureClock(ticks, {}, &stop), std::nullopt);
    EXPECT_EQ(ticks.Measured(), 0);
}

TEST(MeasureClock, ClockTextAndTheProcessorLine) {
    EXPECT_EQ(ClockText(std::nullopt), "0");
    EXPECT_EQ(ClockText(733u), "733 MHz");

    CProcessorInfo athlon(test::CRecordedCpuid{
        {0, {1, test::kAuth, test::kcAMD, test::kenti}},
        {1, {0x00000642, 0, 0, 0x0183f9ff}},
        {0x80000000, {0x80000004, 0, 0, 0}},
    }
                              .WithBrand("AMD Athlon(tm) Processor"));
    EXPECT_EQ(athlon.LineText(), "AMD Athlon(tm) Processor 0");
    CScriptedTicks ticks({{1200, 500}, {1201, 500}});
    athlon.SetClock(MeasureProcessorClock(athlon.Identity(), &ticks));
    EXPECT_EQ(athlon.LineText(), "AMD Athlon(tm) Processor 1201 MHz");
}

TEST(MeasureClock, ProcessorsWhoseClockIsNotMeasuredAreNotTimed) {
    // A K6 (family 5): its brand string and the clock "0", without a measurement.
    CProcessorInfo k6(test::CRecordedCpuid{
        {0, {1, test::kAuth, test::kcAMD, test::kenti}},
        {1, {0x0000058c, 0, 0, 0x008021bf}},
        {0x80000000, {0x80000005, 0, 0, 0}},
    }
                          .WithBrand("AMD-K6(tm) 3D processor"));
    CScriptedTicks ticks({{400, 500}, {400, 500}});
    k6.SetClock(MeasureProcessorClock(k6.Identity(), &ticks));
    EXPECT_EQ(ticks.Measured(), 0);
    EXPECT_EQ(k6.LineText(), "AMD-K6(tm) 3D processor 0");
}

}  // namespace
}  // namespace tw
