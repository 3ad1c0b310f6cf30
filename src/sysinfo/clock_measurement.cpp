#include "sysinfo/clock_measurement.h"

#include <cmath>
#include <string>

namespace tw {
namespace {

// One measurement in MHz; 0 when the counters did not move forward.
double MeasureOnce(ITickSource& ticks, std::uint32_t intervalMilliseconds) {
    const TickSample start = ticks.Sample();
    ticks.Sleep(intervalMilliseconds);
    const TickSample end = ticks.Sample();
    if (end.timer <= start.timer || end.cycles <= start.cycles)
        return 0;
    const double seconds =
        static_cast<double>(end.timer - start.timer) / static_cast<double>(ticks.TimerFrequency());
    return static_cast<double>(end.cycles - start.cycles) / seconds / 1e6;
}

}  // namespace

std::optional<std::uint32_t> MeasureClock(ITickSource& ticks, const ClockRule& rule,
                                          const std::atomic<bool>* stop) {
    if (ticks.TimerFrequency() == 0)
        return std::nullopt;
    double previous = 0;
    for (int i = 0; i < rule.maximumMeasurements; ++i) {
        if (stop && stop->load())
            return std::nullopt;
        const double current = MeasureOnce(ticks, rule.intervalMilliseconds);
        if (previous > 0 && current > 0 &&
            std::fabs(current - previous) <= rule.tolerance * std::fmax(current, previous)) {
            const double mean = std::round((current + previous) / 2);
            if (mean < 1 || mean > 4294967295.0)
                return std::nullopt;
            return static_cast<std::uint32_t>(mean);
        }
        previous = current;
    }
    return std::nullopt;
}

std::string ClockText(std::optional<std::uint32_t> megahertz) {
    return megahertz ? std::to_string(*megahertz) + " MHz" : "0";
}

}  // namespace tw
