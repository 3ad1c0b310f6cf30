#pragma once
// What the running system says about its version: the Windows version record, or the kernel's
// name and release elsewhere.
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

// The values of the system's version record (OSVERSIONINFOEX).
struct OsVersionRecord {
    std::uint32_t platformId = 0;  // 0 Win32s, 1 Windows 9x, 2 Windows NT
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::string servicePack;       // "Service Pack 1", or empty
    std::uint8_t productType = 0;  // 1 workstation, 2 domain controller, 3 server; 0 unknown
};

inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWindows9x = 1;
inline constexpr std::uint32_t kPlatformWindowsNt = 2;
inline constexpr std::uint8_t kProductWorkstation = 1;

struct KernelRelease {
    std::string name;     // "Linux"
    std::string release;  // "6.1.0-18-amd64"
};

struct SystemVersion {
    std::optional<OsVersionRecord> windows;  // set on Windows when the system reports it
    KernelRelease kernel;                    // set elsewhere
};

SystemVersion ReadSystemVersion();

}  // namespace tw
