#pragma once
// The process environment and the system folders the cleanup tools need to know.
#include <string>

namespace tw {

class IEnvironment {
  public:
    virtual ~IEnvironment() = default;
    // The variable's value; empty when it is not set.
    virtual std::string Variable(const std::string& name) = 0;
    // The Windows folder ("C:\Windows"), without a trailing separator.
    virtual std::string WindowsFolder() = 0;
};

}  // namespace tw
