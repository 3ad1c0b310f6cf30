// Windows side of the system version. RtlGetVersion reports the true version whatever the
// calling exe's manifest says (GetVersionEx stops at 6.2 for programs that do not declare the
// later systems, and the command-line tool carries no manifest); GetVersionEx is the fallback.
#include <windows.h>

#include "platform/system_version.h"
#include "platform/win32/utf16.h"

namespace tw {
namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);

bool AskNtLayer(OSVERSIONINFOEXW& info) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return false;
    auto function = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    return function && function(&info) == 0;
}

bool AskWin32(OSVERSIONINFOEXW& info) {
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
        return true;
    // Systems that know only the plain record.
    info = {};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)) != FALSE;
}

}  // namespace

SystemVersion ReadSystemVersion() {
    SystemVersion version;
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!AskNtLayer(info)) {
        info = {};
        info.dwOSVersionInfoSize = sizeof(info);
        if (!AskWin32(info))
            return version;
    }
    OsVersionRecord record;
    record.platformId = info.dwPlatformId;
    record.majorVersion = info.dwMajorVersion;
    record.minorVersion = info.dwMinorVersion;
    record.buildNumber = info.dwBuildNumber;
    record.servicePack = Narrow(info.szCSDVersion);
    if (info.dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW))
        record.productType = info.wProductType;
    version.windows = record;
    return version;
}

}  // namespace tw
