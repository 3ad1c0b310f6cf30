/*
 * Gathers the report in a fixed order: the OS text, then the processor identity and measured
 * clock, then each fixed drive's space and geometry.
 */
#include "sysinfo/system_sources.h"

#include "sysinfo/clock_measurement.h"
#include "sysinfo/os_version.h"
#include "sysinfo/processor_info.h"

namespace tw {

SystemReport GatherSystemReport(const SystemSources& sources) {
    SystemReport report;
    report.osText = SystemVersionText(sources.version());
    CProcessorInfo processor(*sources.cpuid);
    {
        // A missing ticks factory, or one that returns null, leaves the clock unmeasured.
        const std::unique_ptr<ITickSource> ticks = sources.ticks ? sources.ticks() : nullptr;
        // The block ends the tick source and the raised priority before the drives are read, so
        // only the measurement runs with them.
        const CRaisedThreadPriority raised;
        processor.SetClock(
            MeasureProcessorClock(processor.Identity(), ticks.get(), sources.clockRule));
    }
    report.processorName = processor.NameText();
    report.clockText = processor.ClockText();
    for (const std::string& root : sources.fixedDrives())
        report.drives.push_back({root, sources.space(root), sources.geometry(root)});
    return report;
}

}  // namespace tw
