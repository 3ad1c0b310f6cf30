#include "sysinfo/processor_info.h"

namespace tw {

std::optional<std::uint32_t> MeasureProcessorClock(const ProcessorIdentity& identity,
                                                   ITickSource* ticks, const ClockRule& rule,
                                                   const std::atomic<bool>* stop) {
    if (!ticks || !ClockIsMeasured(identity))
        return std::nullopt;
    return MeasureClock(*ticks, rule, stop);
}

std::optional<std::uint32_t> MeasureRunningProcessorClock(const ProcessorIdentity& identity,
                                                          const std::atomic<bool>* stop) {
    if (!ClockIsMeasured(identity))
        return std::nullopt;
    const auto ticks = MakeProcessorTickSource();
    const CRaisedThreadPriority raised;
    return MeasureProcessorClock(identity, ticks.get(), ClockRule{}, stop);
}

}  // namespace tw
