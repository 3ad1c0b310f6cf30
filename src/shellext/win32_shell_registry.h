/*
 * Binds the registration sequence's abstract CShellRegistry to the Windows registry; each override
 * returns a Win32 error code as an int, with 0 meaning success.
 */
#pragma once
// The real registry behind the registration sequence.
#include "shell_integration/shell_registration.h"

namespace tw {

class CWin32ShellRegistry final : public CShellRegistry {
  public:
    int CreateKey(ShellRegistryHive hive, const std::string& key) override;
    int SetString(ShellRegistryHive hive, const std::string& key, const std::string& name,
                  const std::string& data) override;
    int DeleteTree(ShellRegistryHive hive, const std::string& key) override;
    int DeleteValue(ShellRegistryHive hive, const std::string& key,
                    const std::string& name) override;
};

}  // namespace tw
