// POSIX side of the clock measurement: the monotonic clock beside the time-stamp counter.
#include <time.h>

#include "platform/cycle_counter.h"
#include "platform/processor.h"

namespace tw {
namespace {

class CPosixTickSource final : public ITickSource {
  public:
    std::uint64_t TimerFrequency() const override { return kNanosecondsPerSecond; }

    TickSample Sample() override {
        TickSample sample;
        sample.timer = Now();
        sample.cycles = ReadCycleCounter();
        return sample;
    }

    void Sleep(std::uint32_t milliseconds) override {
        timespec wait{static_cast<time_t>(milliseconds / 1000),
                      static_cast<long>(milliseconds % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0) {
        }
    }

  private:
    static constexpr std::uint64_t kNanosecondsPerSecond = 1000000000;

    static std::uint64_t Now() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_RAW, &now);
        return static_cast<std::uint64_t>(now.tv_sec) * kNanosecondsPerSecond +
               static_cast<std::uint64_t>(now.tv_nsec);
    }
};

}  // namespace

std::unique_ptr<ITickSource> MakeProcessorTickSource() {
    if (!HasCycleCounter())
        return nullptr;
    return std::make_unique<CPosixTickSource>();
}

// An unprivileged process cannot raise a thread above its own priority here: the measurement
// relies on agreeing twice instead.
CRaisedThreadPriority::CRaisedThreadPriority() = default;
CRaisedThreadPriority::~CRaisedThreadPriority() = default;

}  // namespace tw
