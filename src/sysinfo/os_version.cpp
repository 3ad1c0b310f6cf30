/*
 * Builds the readable system name. For a Windows version record, COsVersion dispatches on the
 * platform: Windows9xText maps 4.x versions and service-pack letters to release names, and
 * WindowsNtText either spells out an NT 4 or earlier version or appends the service pack and build
 * to a name from WindowsNtName. SystemVersionText prefers that record and otherwise falls back to
 * the kernel name and release.
 */
#include "sysinfo/os_version.h"

namespace tw {
namespace {

std::string Windows9xText(const OsVersionRecord& record) {
    // Only major version 4 has names here; any other gives an empty text.
    if (record.majorVersion != 4)
        return {};
    // The service-pack text of these systems is a blank and a release letter.
    const char letter = record.servicePack.size() >= 2 ? record.servicePack[1] : '\0';
    switch (record.minorVersion) {
        case 0: {
            std::string text = "Microsoft Windows 95 ";
            // Letter 'C' gives "OSR2"; any other letter is shown as is, e.g. "Microsoft Windows 95
            // B ".
            if (letter == 'C') {
                text += "OSR2 ";
            } else if (letter != '\0') {
                text += letter;
                text += ' ';
            }
            return text;
        }
        case 10:
            return letter == 'A' ? "Microsoft Windows 98 SE " : "Microsoft Windows 98 ";
        case 90:
            return "Microsoft Windows Me ";
        default:
            return {};
    }
}

// The name of an NT system from 5.0 on, ending in a blank; empty for versions without one.
std::string WindowsNtName(const OsVersionRecord& record) {
    // A product type of 0 counts as a workstation, as does kProductWorkstation itself.
    const bool server = record.productType != 0 && record.productType != kProductWorkstation;
    // One key per version: 6.1 gives 601.
    const std::uint32_t version = record.majorVersion * 100 + record.minorVersion;
    switch (version) {
        case 500:
            return "Microsoft Windows 2000 ";
        case 501:
            return "Microsoft Windows XP ";
        case 502:
            return server ? "Microsoft Windows Server 2003 "
                          : "Microsoft Windows XP Professional x64 Edition ";
        case 600:
            return server ? "Microsoft Windows Server 2008 " : "Microsoft Windows Vista ";
        case 601:
            return server ? "Microsoft Windows Server 2008 R2 " : "Microsoft Windows 7 ";
        case 602:
            return server ? "Microsoft Windows Server 2012 " : "Microsoft Windows 8 ";
        case 603:
            return server ? "Microsoft Windows Server 2012 R2 " : "Microsoft Windows 8.1 ";
        case 1000: {
            // Only the low 16 bits of the build number are compared, here and in BuildPart.
            const std::uint32_t build = record.buildNumber & 0xFFFF;
            if (!server)
                return build >= 22000 ? "Microsoft Windows 11 " : "Microsoft Windows 10 ";
            if (build >= 26100)
                return "Microsoft Windows Server 2025 ";
            if (build >= 20348)
                return "Microsoft Windows Server 2022 ";
            if (build >= 17763)
                return "Microsoft Windows Server 2019 ";
            return "Microsoft Windows Server 2016 ";
        }
        default:
            return {};
    }
}

std::string BuildPart(const OsVersionRecord& record) {
    return " (Build " + std::to_string(record.buildNumber & 0xFFFF) + ")";
}

std::string WindowsNtText(const OsVersionRecord& record) {
    // NT 4 and earlier spell out their number, e.g. 4.0 with "Service Pack 6" and build 1381 give
    // "Microsoft Windows NT version 4.0 Service Pack 6 (Build 1381) ".
    if (record.majorVersion <= 4) {
        return "Microsoft Windows NT version " + std::to_string(record.majorVersion) + "." +
               std::to_string(record.minorVersion) + " " + record.servicePack + BuildPart(record) +
               " ";
    }
    // For a version with no name, the text starts directly with the service pack.
    return WindowsNtName(record) + record.servicePack + BuildPart(record);
}

}  // namespace

COsVersion::COsVersion(const std::optional<OsVersionRecord>& record) {
    if (!record)
        return;
    // An unknown platform leaves the text empty.
    switch (record->platformId) {
        case kPlatformWin32s:
            text_ = "Microsoft Win32s ";
            break;
        case kPlatformWindows9x:
            text_ = Windows9xText(*record);
            break;
        case kPlatformWindowsNt:
            text_ = WindowsNtText(*record);
            break;
        default:
            break;
    }
}

std::string SystemVersionText(const SystemVersion& version) {
    // The Windows record wins; without it the kernel's name and release are used, and an empty
    // text comes back when the kernel has no name.
    if (version.windows)
        return COsVersion(version.windows).Text();
    if (version.kernel.name.empty())
        return {};
    return version.kernel.name + " " + version.kernel.release;
}

}  // namespace tw
