/*
 * Measures the clock only for processors that ClockIsMeasured accepts and only when a tick source
 * exists; otherwise it returns nothing without touching the ticks.
 */
#include "sysinfo/processor_info.h"

namespace tw {

std::optional<std::uint32_t> MeasureProcessorClock(const ProcessorIdentity& identity,
                                                   ITickSource* ticks, const ClockRule& rule,
                                                   const std::atomic<bool>* stop) {
    if (!ticks || !ClockIsMeasured(identity))
        return std::nullopt;
    return MeasureClock(*ticks, rule, stop);
}

}  // namespace tw
