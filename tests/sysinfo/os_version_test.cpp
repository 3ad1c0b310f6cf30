// The operating-system line from version records as the systems report them.
#include <gtest/gtest.h>

#include <vector>

#include "sysinfo/os_version.h"

namespace tw {
namespace {

// Builds a record from the fields the text depends on. The product type defaults to 1. Cases pass
// 3 or 2 to get the server names and 0 for a record without a product type.
OsVersionRecord Record(std::uint32_t platform, std::uint32_t major, std::uint32_t minor,
                       std::uint32_t build, const char* servicePack, std::uint8_t product = 1) {
    OsVersionRecord record;
    record.platformId = platform;
    record.majorVersion = major;
    record.minorVersion = minor;
    record.buildNumber = build;
    record.servicePack = servicePack;
    record.productType = product;
    return record;
}

TEST(COsVersion, TextOfEachSystem) {
    constexpr auto k9x = kPlatformWindows9x;
    constexpr auto kNt = kPlatformWindowsNt;
    struct Case {
        OsVersionRecord record;
        const char* text;
    };
    // The 9x texts end in a space, and the service-pack field picks a variant: " C" gives OSR2, "
    // B" is kept, and " A " on the 98 build gives SE. A 9x major version of 5 gives no text. NT 4
    // adds "version 4.0" and a trailing space. Later NT versions put the pack between the name and
    // the build, so an empty pack leaves two spaces. Build 22000 is where 10 becomes 11, with
    // 21999 still named 10.
    const std::vector<Case> cases = {
        {Record(kPlatformWin32s, 1, 30, 0, ""), "Microsoft Win32s "},
        {Record(k9x, 4, 0, 0x040003B6, ""), "Microsoft Windows 95 "},
        {Record(k9x, 4, 0, 0x040003B6, " B"), "Microsoft Windows 95 B "},
        {Record(k9x, 4, 0, 0x040003B6, " C"), "Microsoft Windows 95 OSR2 "},
        {Record(k9x, 4, 0, 0x040003B6, " "), "Microsoft Windows 95 "},
        {Record(k9x, 4, 10, 0x040A07CE, " "), "Microsoft Windows 98 "},
        {Record(k9x, 4, 10, 0x040A08AE, " A "), "Microsoft Windows 98 SE "},
        {Record(k9x, 4, 90, 0x045A0BB8, " "), "Microsoft Windows Me "},
        {Record(k9x, 5, 0, 0, ""), ""},
        {Record(kNt, 4, 0, 1381, "Service Pack 6"),
         "Microsoft Windows NT version 4.0 Service Pack 6 (Build 1381) "},
        {Record(kNt, 5, 0, 2195, ""), "Microsoft Windows 2000  (Build 2195)"},
        {Record(kNt, 5, 1, 2600, "Service Pack 1"),
         "Microsoft Windows XP Service Pack 1 (Build 2600)"},
        {Record(kNt, 5, 2, 3790, "Service Pack 2", 3),
         "Microsoft Windows Server 2003 Service Pack 2 (Build 3790)"},
        {Record(kNt, 6, 0, 6002, "Service Pack 2"),
         "Microsoft Windows Vista Service Pack 2 (Build 6002)"},
        // What Wine reports in a new prefix.
        {Record(kNt, 6, 1, 7601, "Service Pack 1"),
         "Microsoft Windows 7 Service Pack 1 (Build 7601)"},
        {Record(kNt, 6, 1, 7601, "Service Pack 1", 3),
         "Microsoft Windows Server 2008 R2 Service Pack 1 (Build 7601)"},
        {Record(kNt, 6, 2, 9200, ""), "Microsoft Windows 8  (Build 9200)"},
        {Record(kNt, 6, 3, 9600, ""), "Microsoft Windows 8.1  (Build 9600)"},
        {Record(kNt, 10, 0, 19045, ""), "Microsoft Windows 10  (Build 19045)"},
        {Record(kNt, 10, 0, 21999, ""), "Microsoft Windows 10  (Build 21999)"},
        {Record(kNt, 10, 0, 22000, ""), "Microsoft Windows 11  (Build 22000)"},
        {Record(kNt, 10, 0, 26100, ""), "Microsoft Windows 11  (Build 26100)"},
        {Record(kNt, 10, 0, 17763, "", 3), "Microsoft Windows Server 2019  (Build 17763)"},
        {Record(kNt, 10, 0, 20348, "", 2), "Microsoft Windows Server 2022  (Build 20348)"},
        // A record without a product type counts as a workstation.
        {Record(kNt, 10, 0, 22631, "", 0), "Microsoft Windows 11  (Build 22631)"},
        // A version without a name keeps the service pack and the build.
        {Record(kNt, 6, 4, 9841, ""), " (Build 9841)"},
        // Only the low 16 bits of the build number count.
        {Record(kNt, 5, 1, 0x0A280A28, "Service Pack 3"),
         "Microsoft Windows XP Service Pack 3 (Build 2600)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh COsVersion per record, so no case depends on another.
        EXPECT_EQ(COsVersion(c.record).Text(), c.text);
    }
}

TEST(COsVersion, NoRecordGivesAnEmptyText) {
    // A default SystemVersion, with neither a Windows record nor a kernel, gives the same empty
    // text as a missing record.
    EXPECT_EQ(COsVersion(std::nullopt).Text(), "");
    EXPECT_EQ(SystemVersionText({}), "");
}

TEST(COsVersion, SystemTextIsWindowsWhereThereIsARecordElseTheKernel) {
    // Without a Windows record, the kernel's two strings are joined by one space. With a record,
    // the Windows text is used alone.
    SystemVersion linux;
    linux.kernel = {"Linux", "6.1.0-18-amd64"};
    EXPECT_EQ(SystemVersionText(linux), "Linux 6.1.0-18-amd64");
    SystemVersion windows;
    windows.windows = Record(kPlatformWindowsNt, 6, 1, 7601, "Service Pack 1");
    EXPECT_EQ(SystemVersionText(windows), "Microsoft Windows 7 Service Pack 1 (Build 7601)");
}

}  // namespace
}  // namespace tw
