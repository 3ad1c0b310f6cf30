/*
 * Turns pairs of tick samples into clock readings: CClockMeasurement takes one Begin and one End
 * per stretch and stops once two readings in a row agree or the cap is reached, while MeasureClock
 * drives it with the tick source's sleep and an optional stop flag.
 */
#include "sysinfo/clock_measurement.h"

#include <cmath>
#include <string>

namespace tw {

CClockMeasurement::CClockMeasurement(std::uint64_t timerFrequency, const ClockRule& rule)
    : frequency_(timerFrequency), rule_(rule), over_(timerFrequency == 0) {}

void CClockMeasurement::Begin(const TickSample& start) {
    start_ = start;
}

bool CClockMeasurement::End(const TickSample& end) {
    if (over_)
        return true;
    ++measured_;
    // One measurement in MHz; 0 when the counters did not move forward.
    double current = 0;
    // Example: 1,300,000,000 cycles over 500 timer ticks at 1000 ticks per second is 0.5 s, which
    // gives 2600 MHz.
    if (end.timer > start_.timer && end.cycles > start_.cycles) {
        const double seconds =
            static_cast<double>(end.timer - start_.timer) / static_cast<double>(frequency_);
        current = static_cast<double>(end.cycles - start_.cycles) / seconds / 1e6;
    }
    if (previous_ > 0 && current > 0 &&
        std::fabs(current - previous_) <= rule_.tolerance * std::fmax(current, previous_)) {
        const double mean = std::round((current + previous_) / 2);
        // A mean outside the uint32 range leaves the result empty but still ends the measurement.
        if (mean >= 1 && mean <= 4294967295.0)
            result_ = static_cast<std::uint32_t>(mean);
        over_ = true;
        return true;
    }
    previous_ = current;
    over_ = measured_ >= rule_.maximumMeasurements;
    return over_;
}

std::optional<std::uint32_t> MeasureClock(ITickSource& ticks, const ClockRule& rule,
                                          const std::atomic<bool>* stop) {
    CClockMeasurement measurement(ticks.TimerFrequency(), rule);
    if (ticks.TimerFrequency() == 0)
        return std::nullopt;
    for (;;) {
        if (stop && stop->load())
            return std::nullopt;
        measurement.Begin(ticks.Sample());
        ticks.Sleep(rule.intervalMilliseconds);
        if (measurement.End(ticks.Sample()))
            return measurement.Result();
    }
}

std::string ClockText(std::optional<std::uint32_t> megahertz) {
    return megahertz ? std::to_string(*megahertz) + " MHz" : "0";
}

}  // namespace tw
