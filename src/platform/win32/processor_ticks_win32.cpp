// Windows side of the clock measurement: QueryPerformanceCounter beside the time-stamp counter.
#include <windows.h>

#include "platform/cycle_counter.h"
#include "platform/processor.h"

namespace tw {
namespace {

// Each sample takes a QueryPerformanceCounter reading and, right after it, a cycle-counter
// reading, so callers can relate the two rates. The timer frequency is fixed when the source is
// made.
class CWin32TickSource final : public ITickSource {
  public:
    explicit CWin32TickSource(std::uint64_t frequency) : frequency_(frequency) {}

    std::uint64_t TimerFrequency() const override { return frequency_; }

    TickSample Sample() override {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        TickSample sample;
        sample.timer = static_cast<std::uint64_t>(now.QuadPart);
        sample.cycles = ReadCycleCounter();
        return sample;
    }

    void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }

  private:
    std::uint64_t frequency_;
};

}  // namespace

// Returns nullptr when there is no cycle counter or no usable performance counter (the call fails
// or reports a frequency that is not positive), so callers must check the result.
std::unique_ptr<ITickSource> MakeProcessorTickSource() {
    LARGE_INTEGER frequency{};
    if (!HasCycleCounter() || !QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return nullptr;
    return std::make_unique<CWin32TickSource>(static_cast<std::uint64_t>(frequency.QuadPart));
}

// Raises the calling thread to THREAD_PRIORITY_HIGHEST for the object's lifetime. raised_ records
// whether that worked, so the destructor restores the old priority only then. GetCurrentThread
// names whichever thread calls it, so the object must be destroyed on the thread that made it.
CRaisedThreadPriority::CRaisedThreadPriority() {
    HANDLE thread = GetCurrentThread();
    previous_ = GetThreadPriority(thread);
    raised_ = previous_ != THREAD_PRIORITY_ERROR_RETURN &&
              SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
}

CRaisedThreadPriority::~CRaisedThreadPriority() {
    if (raised_)
        SetThreadPriority(GetCurrentThread(), previous_);
}

}  // namespace tw
