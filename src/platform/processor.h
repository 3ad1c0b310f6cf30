#pragma once
// The processor as the system-information code sees it: the CPUID instruction and a pair of
// counters (processor cycles and a steady timer) to measure the clock with. Behind interfaces so
// that identification and measurement are tested with recorded registers and scripted ticks.
#include <cstdint>
#include <memory>

namespace tw {

struct CpuidRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

class ICpuidSource {
  public:
    virtual ~ICpuidSource() = default;
    // False when the processor has no CPUID instruction (or is not an x86 processor).
    virtual bool Available() const = 0;
    // The registers of `function` (sub-function 0).
    virtual CpuidRegisters Query(std::uint32_t function) const = 0;
};

// Both counters read at (nearly) the same moment.
struct TickSample {
    std::uint64_t cycles = 0;  // the processor's time-stamp counter
    std::uint64_t timer = 0;   // a steady timer of TimerFrequency() counts per second
};

class ITickSource {
  public:
    virtual ~ITickSource() = default;
    virtual std::uint64_t TimerFrequency() const = 0;
    virtual TickSample Sample() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The CPUID instruction of the processor the program runs on.
const ICpuidSource& ProcessorCpuid();

// The time-stamp counter beside the system's high-resolution timer; null where the processor
// has no time-stamp counter the program can read.
std::unique_ptr<ITickSource> MakeProcessorTickSource();

// Raises the priority of the calling thread alone (never the process's) for its lifetime, so a
// measurement is seldom interrupted; the priority before is restored at the end.
class CRaisedThreadPriority {
  public:
    CRaisedThreadPriority();
    ~CRaisedThreadPriority();
    CRaisedThreadPriority(const CRaisedThreadPriority&) = delete;
    CRaisedThreadPriority& operator=(const CRaisedThreadPriority&) = delete;

  private:
    int previous_ = 0;
    bool raised_ = false;
};

}  // namespace tw
