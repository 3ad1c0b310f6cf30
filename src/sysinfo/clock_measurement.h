#pragma once
// The processor's clock from its cycle counter over a measured stretch of wall time.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/processor.h"

namespace tw {

struct ClockRule {
    std::uint32_t intervalMilliseconds = 500;  // the stretch to wait; the timer says how long
    int maximumMeasurements = 10;
    double tolerance = 0.01;  // two measurements in a row agree within this share
};

// The measurement one stretch at a time, for a caller that waits in its own way (a window's
// timer): Begin at the start of each stretch, End at its end. Cycles are divided by the time the
// timer measured, never by the interval that was asked for.
class CClockMeasurement {
  public:
    CClockMeasurement(std::uint64_t timerFrequency, const ClockRule& rule = {});

    void Begin(const TickSample& start);
    // True when the measurement is over: Result() then holds the clock, or nothing when the
    // measurements never agreed.
    bool End(const TickSample& end);
    std::optional<std::uint32_t> Result() const { return result_; }
    const ClockRule& Rule() const { return rule_; }

  private:
    std::uint64_t frequency_;
    ClockRule rule_;
    TickSample start_;
    double previous_ = 0;
    int measured_ = 0;
    bool over_ = false;
    std::optional<std::uint32_t> result_;
};

// The clock in MHz: cycles counted over the interval that the timer measured (never the
// nominal one), repeated until two measurements in a row agree within the tolerance; their mean,
// rounded. Nothing when they never agree, or when `stop` is set between measurements. Blocks.
std::optional<std::uint32_t> MeasureClock(ITickSource& ticks, const ClockRule& rule = {},
                                          const std::atomic<bool>* stop = nullptr);

// The clock as the processor line shows it: "2600 MHz", or "0" when it was not measured.
std::string ClockText(std::optional<std::uint32_t> megahertz);

}  // namespace tw
