#include "sysinfo/system_sources.h"

#include "sysinfo/clock_measurement.h"
#include "sysinfo/os_version.h"
#include "sysinfo/processor_info.h"

namespace tw {

SystemSources::SystemSources()
    : measureClock([](const ProcessorIdentity& identity, const std::atomic<bool>* stop) {
          return MeasureRunningProcessorClock(identity, stop);
      }) {}

SystemReport GatherSystemReport(const SystemSources& sources) {
    SystemReport report;
    report.osText = SystemVersionText(sources.version());
    CProcessorInfo processor(*sources.cpuid);
    processor.SetClock(sources.measureClock(processor.Identity(), nullptr));
    report.processorName = processor.NameText();
    report.clockText = processor.ClockText();
    for (const std::string& root : sources.fixedDrives())
        report.drives.push_back({root, sources.space(root), sources.geometry(root)});
    return report;
}

}  // namespace tw
