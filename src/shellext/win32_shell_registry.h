#pragma once
// The real registry behind the registration sequence.
#include "shell_integration/shell_registration.h"

namespace tw {

class CWin32ShellRegistry final : public CShellRegistry {
  public:
    int CreateKey(RegistryHive hive, const std::string& key) override;
    int SetString(RegistryHive hive, const std::string& key, const std::string& name,
                  const std::string& data) override;
    int DeleteTree(RegistryHive hive, const std::string& key) override;
    int DeleteValue(RegistryHive hive, const std::string& key, const std::string& name) override;
};

}  // namespace tw
