/*
 * Follows the folder menu's handler key to the class it names, then to that class's in-process
 * server path, to tell whether a given library is the one the menu runs; also turns the
 * registration tool's exit codes into user-facing failures.
 */
#include "shell_integration/integration_state.h"

#include "base/text_case.h"

namespace tw {

bool ShellExtensionRegisteredAt(CShellRegistryReader& registry, std::string_view libraryPath) {
    const std::optional<std::string> clsid =
        registry.ReadString(ShellRegistryHive::ClassesRoot, std::string(kFolderMenuHandlerKey), "");
    // With no class named there is no server key to look up.
    if (!clsid || clsid->empty())
        return false;
    const std::optional<std::string> server = registry.ReadString(
        ShellRegistryHive::ClassesRoot, "CLSID\\" + *clsid + "\\InprocServer32", "");
    return server && EqualsNoCase(*server, libraryPath);
}

IntegrationFailure FailureOfRegistrationExit(unsigned long exitCode) {
    switch (exitCode) {
        case 0:
            return IntegrationFailure::kNone;
        case 3:
            return IntegrationFailure::kLibraryNotLoaded;
        case 4:
            return IntegrationFailure::kNotAnExtension;
        case 5:
            return IntegrationFailure::kRefused;
        // Any other code, such as 1, becomes kOther, and the caller keeps the number to show it.
        default:
            return IntegrationFailure::kOther;
    }
}

}  // namespace tw
