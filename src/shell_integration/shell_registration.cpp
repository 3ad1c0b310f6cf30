/*
 * Applies a ShellRegistryTable through the CShellRegistry interface. Registration writes the
 * approval, deletes the replaced keys, then writes the entries in table order. Removal deletes the
 * approval value and then each removed key.
 */
#include "shell_integration/shell_registration.h"

namespace tw {

RegistrationOutcome WriteShellRegistration(CShellRegistry& registry,
                                           const ShellRegistryTable& table) {
    const RegistryEntry& approval = table.approval;
    // Returning here, before any class key is touched, leaves an earlier registration as it was.
    if (registry.SetString(approval.hive, approval.key, approval.valueName.value_or(""),
                           approval.data) != 0)
        return RegistrationOutcome::ApprovalDenied;

    // Clearing these first drops values left from an earlier registration; a failure stops the run
    // with some keys possibly already deleted.
    for (const std::string& key : table.keysReplaced)
        if (registry.DeleteTree(ShellRegistryHive::ClassesRoot, key) != 0)
            return RegistrationOutcome::WriteFailed;

    for (const RegistryEntry& entry : table.entries) {
        // An entry without a value name is a bare key: it is created, and no value is set.
        const int error = entry.valueName ? registry.SetString(entry.hive, entry.key,
                                                               *entry.valueName, entry.data)
                                          : registry.CreateKey(entry.hive, entry.key);
        if (error != 0)
            return RegistrationOutcome::WriteFailed;
    }
    return RegistrationOutcome::Registered;
}

int RemoveShellRegistration(CShellRegistry& registry, const ShellRegistryTable& table) {
    const RegistryEntry& approval = table.approval;
    // Someone may have removed the approval already; the class entries must still go.
    registry.DeleteValue(approval.hive, approval.key, approval.valueName.value_or(""));

    int firstError = 0;
    for (const std::string& key : table.keysRemoved) {
        const int error = registry.DeleteTree(ShellRegistryHive::ClassesRoot, key);
        // Later keys are still tried after a failure, but only the first nonzero code is kept.
        if (firstError == 0)
            firstError = error;
    }
    return firstError;
}

}  // namespace tw
