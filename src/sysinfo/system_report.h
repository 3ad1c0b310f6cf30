#pragma once
// The system facts as lines of text for scripts: tidewrack-scan --system.
#include <optional>
#include <string>
#include <vector>

#include "platform/volumes.h"

namespace tw {

struct DriveReport {
    std::string root;
    std::optional<VolumeSpace> space;
    std::optional<VolumeGeometry> geometry;
};

struct SystemReport {
    std::string osText;
    std::string processorName;
    std::string clockText;  // as the page shows it: "2600 MHz" or "0"
    std::vector<DriveReport> drives;
};

// "os\tTEXT", "processor\tNAME\tCLOCK" and one "drive\tROOT\tTOTAL\tFREE\tCLUSTER SIZE" per
// drive, each line ending in "\n"; figures in bytes, "—" for one the volume did not report.
std::string FormatSystemReport(const SystemReport& report);

}  // namespace tw
