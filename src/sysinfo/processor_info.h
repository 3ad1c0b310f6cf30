#pragma once
// The processor line of the system-information page: the processor's name, one blank and its
// clock. Identification is instant; the clock takes a second or more and is measured apart.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/processor.h"
#include "sysinfo/clock_measurement.h"
#include "sysinfo/processor_identification.h"

namespace tw {

class CProcessorInfo {
  public:
    explicit CProcessorInfo(const ICpuidSource& cpuid) : identity_(IdentifyProcessor(cpuid)) {}

    const ProcessorIdentity& Identity() const { return identity_; }
    const std::string& NameText() const { return identity_.name; }
    // "0" until a measured clock is set.
    const std::string& ClockText() const { return clockText_; }
    void SetClock(std::optional<std::uint32_t> megahertz) { clockText_ = tw::ClockText(megahertz); }
    std::string LineText() const { return NameText() + " " + ClockText(); }

  private:
    ProcessorIdentity identity_;
    std::string clockText_ = "0";
};

// The clock of the identified processor measured with `ticks`; nothing for processors whose
// clock is not measured, without ticks, or when the measurements never agree.
std::optional<std::uint32_t> MeasureProcessorClock(const ProcessorIdentity& identity,
                                                   ITickSource* ticks, const ClockRule& rule = {},
                                                   const std::atomic<bool>* stop = nullptr);

}  // namespace tw
