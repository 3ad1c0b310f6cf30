#pragma once
// The processor's clock from its cycle counter over a measured stretch of wall time.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/processor.h"

namespace tw {

struct ClockRule {
    std::uint32_t intervalMilliseconds = 500;  // the stretch to sleep; the timer says how long
    int maximumMeasurements = 10;
    double tolerance = 0.01;  // two measurements in a row agree within this share
};

// The clock in MHz: cycles counted over the interval that the timer measured (never the
// nominal one), repeated until two measurements in a row agree within the tolerance; their mean,
// rounded. Nothing when they never agree, or when `stop` is set between measurements.
std::optional<std::uint32_t> MeasureClock(ITickSource& ticks, const ClockRule& rule = {},
                                          const std::atomic<bool>* stop = nullptr);

// The clock as the processor line shows it: "2600 MHz", or "0" when it was not measured.
std::string ClockText(std::optional<std::uint32_t> megahertz);

}  // namespace tw
