/*
 * Writes the gathered report as tab-separated lines: one for the OS, one for the processor, and
 * one per drive in the order given.
 */
#include "sysinfo/system_report.h"

#include "sysinfo/drive_figures.h"

namespace tw {

std::string FormatSystemReport(const SystemReport& report) {
    std::string text = "os\t" + report.osText + "\n";
    text += "processor\t" + report.processorName + "\t" + report.clockText + "\n";
    for (const DriveReport& drive : report.drives) {
        // Space is printed only when CheckedSpace returns it. A cluster size of 0 prints
        // kNoFigure, like a missing figure.
        const std::optional<VolumeSpace> space = CheckedSpace(drive.space);
        const std::uint64_t clusterSize = ClusterSize(drive.geometry);
        text += "drive\t" + drive.root;
        text += "\t" + (space ? std::to_string(space->totalBytes) : kNoFigure);
        text += "\t" + (space ? std::to_string(space->freeBytes) : kNoFigure);
        text += "\t" + (clusterSize ? std::to_string(clusterSize) : kNoFigure);
        text += "\n";
    }
    return text;
}

}  // namespace tw
