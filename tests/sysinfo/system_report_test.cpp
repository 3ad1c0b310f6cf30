// The lines of tidewrack-scan --system, from scripted system facts.
#include <gtest/gtest.h>

#include "sysinfo/os_version.h"
#include "sysinfo/recorded_cpuid.h"
#include "sysinfo/steady_ticks.h"
#include "sysinfo/system_report.h"
#include "sysinfo/system_sources.h"

namespace tw {
namespace {

TEST(SystemReport, LinesForTheSystemTheProcessorAndEachDrive) {
    // Function 0 names 1 as the highest standard function, and 0x80000000 names 0x80000004 as the
    // highest extended one, which WithBrand fills in the next line.
    test::CRecordedCpuid athlon{
        {0, {1, test::kAuth, test::kcAMD, test::kenti}},
        {1, {0x00000642, 0, 0, 0x0183f9ff}},
        {0x80000000, {0x80000004, 0, 0, 0}},
    };
    athlon.WithBrand("AMD Athlon(tm) Processor");

    SystemSources sources;
    sources.version = [] {
        SystemVersion version;
        // The expected os line shows this record as Windows 7 Service Pack 1, build 7601.
        version.windows = OsVersionRecord{kPlatformWindowsNt, 6, 1, 7601, "Service Pack 1", 1};
        return version;
    };
    sources.cpuid = &athlon;
    int measured = 0;
    // The count shows that the report builds the tick source once; at 1400 MHz the steady source
    // yields exactly "1400 MHz".
    sources.ticks = [&] {
        ++measured;
        return std::make_unique<test::CSteadyTicks>(1400);
    };
    sources.fixedDrives = [] { return std::vector<std::string>{"C:\\", "D:\\"}; };
    sources.space = [](const std::string& root) -> std::optional<VolumeSpace> {
        if (root == "D:\\")
            return std::nullopt;  // not ready
        return VolumeSpace{10737418240ull, 4294967296ull};
    };
    sources.geometry = [](const std::string& root) -> std::optional<VolumeGeometry> {
        if (root == "D:\\")
            return std::nullopt;
        // The last field of the C: line, 4096, is 8 × 512. The next test gets the same 4096 from 8
        // and 512 with 0 as the third value.
        return VolumeGeometry{8, 512, 2621440};
    };

    EXPECT_EQ(FormatSystemReport(GatherSystemReport(sources)),
              "os\tMicrosoft Windows 7 Service Pack 1 (Build 7601)\n"
              "processor\tAMD Athlon(tm) Processor\t1400 MHz\n"
              "drive\tC:\\\t10737418240\t4294967296\t4096\n"
              "drive\tD:\\\t—\t—\t—\n");
    EXPECT_EQ(measured, 1);
}

TEST(SystemReport, KernelLineAndAnUnmeasuredClock) {
    SystemReport report;
    // Without a Windows record, the kernel's name and release are joined by one blank.
    report.osText = SystemVersionText({std::nullopt, {"Linux", "6.1.0-18-amd64"}});
    report.processorName = "AMD-K6(tm) 3D processor";
    // A clock text of "0" is printed as it stands, without "MHz".
    report.clockText = "0";
    report.drives.push_back({"/", VolumeSpace{1000, 10}, VolumeGeometry{8, 512, 0}});
    EXPECT_EQ(FormatSystemReport(report),
              "os\tLinux 6.1.0-18-amd64\n"
              "processor\tAMD-K6(tm) 3D processor\t0\n"
              "drive\t/\t1000\t10\t4096\n");
}

}  // namespace
}  // namespace tw
