#pragma once
// Where the system-information page and the command-line report take their facts from: the
// running system by default, scripted ones in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/processor.h"
#include "platform/system_version.h"
#include "platform/volumes.h"
#include "sysinfo/clock_measurement.h"
#include "sysinfo/processor_identification.h"
#include "sysinfo/system_report.h"

namespace tw {

struct SystemSources {
    std::function<SystemVersion()> version = ReadSystemVersion;
    const ICpuidSource* cpuid = &ProcessorCpuid();
    // The counters the clock is measured with; null where they cannot be read.
    std::function<std::unique_ptr<ITickSource>()> ticks = MakeProcessorTickSource;
    ClockRule clockRule;
    std::function<std::vector<std::string>()> fixedDrives = FixedDriveRoots;
    std::function<std::optional<VolumeSpace>(const std::string&)> space = ReadVolumeSpace;
    std::function<std::optional<VolumeGeometry>(const std::string&)> geometry = ReadVolumeGeometry;
};

// Everything the report shows; measures the clock, so it blocks for a second or more.
SystemReport GatherSystemReport(const SystemSources& sources);

}  // namespace tw
