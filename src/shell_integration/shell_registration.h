#pragma once
// Writes and removes the extension's registry entries through a small registry interface: the
// extension gives it the real registry, the tests a scripted one.
#include <string>

#include "shell_integration/shell_registry_table.h"

namespace tw {

// The registry operations registration needs. Each returns 0 or the OS error code.
class CShellRegistry {
  public:
    virtual ~CShellRegistry() = default;
    // Creates the key (and its parents) when missing.
    virtual int CreateKey(ShellRegistryHive hive, const std::string& key) = 0;
    // Creates the key when missing and sets a string value; "" names the default value.
    virtual int SetString(ShellRegistryHive hive, const std::string& key, const std::string& name,
                          const std::string& data) = 0;
    // Deletes the key with everything below it; a missing key is no error.
    virtual int DeleteTree(ShellRegistryHive hive, const std::string& key) = 0;
    // Deletes one value; a missing key or value is reported as the OS error.
    virtual int DeleteValue(ShellRegistryHive hive, const std::string& key,
                            const std::string& name) = 0;
};

enum class RegistrationOutcome {
    Registered,
    ApprovalDenied,  // the approval could not be written, so nothing was
    WriteFailed,     // a class entry could not be written
};

// Writes the approval, then replaces the class entries.
RegistrationOutcome WriteShellRegistration(CShellRegistry& registry,
                                           const ShellRegistryTable& table);

// Deletes the approval (ignoring that it may be gone already) and every class entry; leaves
// the shared keys in place. 0 or the OS error code of the first key that could not be removed.
int RemoveShellRegistration(CShellRegistry& registry, const ShellRegistryTable& table);

}  // namespace tw
