#pragma once
// A processor that runs at one clock: its counters move with the time the source is told has
// passed, by Sleep or by a fixed step at every sample (for a caller that waits on a timer).
#include <atomic>
#include <cstdint>

#include "platform/processor.h"

namespace tw::test {

class CSteadyTicks final : public ITickSource {
  public:
    explicit CSteadyTicks(std::uint32_t megahertz, std::uint32_t millisecondsPerSample = 0,
                          std::atomic<int>* samples = nullptr)
        : megahertz_(megahertz), step_(millisecondsPerSample), samples_(samples) {}

    std::uint64_t TimerFrequency() const override { return 1000; }
    TickSample Sample() override {
        if (samples_)
            ++*samples_;
        now_ += step_;
        return {now_ * megahertz_ * 1000, now_};
    }
    void Sleep(std::uint32_t milliseconds) override { now_ += milliseconds; }

  private:
    std::uint64_t megahertz_;
    std::uint64_t step_;
    std::atomic<int>* samples_;
    std::uint64_t now_ = 1000;
};

}  // namespace tw::test
