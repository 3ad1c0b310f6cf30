/*
 * Lists uninstall entries by reading each subkey of the uninstall key in three registry places, in
 * order. A subkey is kept only when it has a non-empty DisplayName and an UninstallString value.
 * Duplicates are found by comparing hive, key path, name and command but not the view, so a key
 * seen in both machine views is kept once, with the native view's place.
 */
#include "cleanup/uninstall_entries.h"

#include <algorithm>

namespace tw {

std::vector<UninstallEntry> ReadUninstallEntries(IRegistry& registry) {
    static const RegistryPlace kPlaces[] = {
        {RegistryHive::kLocalMachine, RegistryView::kNative},
        {RegistryHive::kLocalMachine, RegistryView::k32Bit},
        {RegistryHive::kCurrentUser, RegistryView::kNative},
    };
    std::vector<UninstallEntry> entries;
    for (const auto& place : kPlaces) {
        for (const auto& subKey : registry.SubKeys(place, kUninstallKey)) {
            // An empty subkey name would give a key path that ends in a backslash.
            if (subKey.empty())
                continue;
            UninstallEntry entry;
            entry.place = place;
            entry.keyPath = std::string(kUninstallKey) + "\\" + subKey;
            entry.displayName = registry.ReadText(place, entry.keyPath, "DisplayName").value_or("");
            auto command = registry.ReadText(place, entry.keyPath, "UninstallString");
            // An absent UninstallString drops the entry, but a present empty one is kept.
            if (entry.displayName.empty() || !command)
                continue;
            entry.uninstallCommand = *command;
            // A linear search over the entries kept so far, so the cost grows with the square of
            // the entry count.
            const bool seen = std::any_of(entries.begin(), entries.end(), [&](const auto& other) {
                return other.place.hive == place.hive && other.keyPath == entry.keyPath &&
                       other.displayName == entry.displayName &&
                       other.uninstallCommand == entry.uninstallCommand;
            });
            if (!seen)
                entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace tw
