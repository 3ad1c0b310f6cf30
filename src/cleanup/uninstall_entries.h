#pragma once
// The programs the system's add-or-remove list knows, from every place it reads them: both
// registry views of the machine (most programs on a 64-bit system are 32-bit ones) and the
// current user's own list.
#include <string>
#include <vector>

#include "platform/registry.h"

namespace tw {

inline constexpr const char* kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct UninstallEntry {
    RegistryPlace place;  // where the entry lives; it is deleted in the same place
    std::string keyPath;  // kUninstallKey, a backslash and the subkey name
    std::string displayName;
    std::string uninstallCommand;
};

// Entries with a display name and an uninstall command, machine (native view, then the 32-bit
// view) first, then the current user. An entry met again in the second machine view (a system
// whose two views are one) is listed once.
std::vector<UninstallEntry> ReadUninstallEntries(IRegistry& registry);

}  // namespace tw
