#pragma once
// Whether the folder menu really holds this copy's extension, read from the entries its
// registration writes, and what a failed run of the registration tool means for the user.
#include <optional>
#include <string>
#include <string_view>

#include "shell_integration/shell_registry_table.h"

namespace tw {

class CShellRegistryReader {
  public:
    virtual ~CShellRegistryReader() = default;
    // A string value; "" names the key's default value. Nothing when the key or value is missing.
    virtual std::optional<std::string> ReadString(ShellRegistryHive hive, const std::string& key,
                                                  const std::string& name) = 0;
};

// True when the folder menu's entry names a class whose in-process server is `libraryPath`
// (compared without regard to case, as the file system does).
bool ShellExtensionRegisteredAt(CShellRegistryReader& registry, std::string_view libraryPath);

enum class IntegrationFailure {
    kNone,
    kToolNotStarted,    // regsvr32.exe could not be started, or did not finish
    kLibraryMissing,    // twshx.dll is not beside the program
    kLibraryNotLoaded,  // the library is damaged or not one for this system
    kNotAnExtension,    // the library has no registration entry point
    kRefused,           // its registration failed: the registry refused it (rights)
    kOther,
};

struct IntegrationOutcome {
    IntegrationFailure failure = IntegrationFailure::kNone;
    unsigned long exitCode = 0;  // of the registration tool, when it ran
};

// The meaning of regsvr32's exit code (the same on Windows and Wine): 0 done, 3 the library
// could not be loaded, 4 it has no entry point, 5 the entry point reported a failure.
IntegrationFailure FailureOfRegistrationExit(unsigned long exitCode);

}  // namespace tw
