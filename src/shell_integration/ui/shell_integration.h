#pragma once
// The folder menu's Tidewrack command for one copy of the extension library: whether it is there
// now, read from the registry, and putting it in or taking it out with the system's registration
// tool, with the reason when that fails.
#include <string>

#include "shell_integration/integration_state.h"

namespace tw {

class CShellIntegration {
  public:
    // twshx.dll beside the program.
    CShellIntegration();
    explicit CShellIntegration(std::wstring libraryPath);
    virtual ~CShellIntegration() = default;

    const std::wstring& LibraryPath() const { return library_; }

    // True when the folder menu's entry runs this library.
    virtual bool IsIntegrated() const;
    // Registers (true) or removes (false) the library; kNone when that was done.
    virtual IntegrationOutcome Integrate(bool integrate);

  private:
    std::wstring library_;
};

// What to tell the user, in Russian, when `outcome` kept the library from being registered
// (`integrate`) or removed.
std::wstring IntegrationFailureText(const IntegrationOutcome& outcome, bool integrate,
                                    const std::wstring& libraryPath);

}  // namespace tw
