/*
 * Joins the registry check and the registration tool for one library path. IsIntegrated reads the
 * live registry through a Win32 reader. Integrate checks the file, runs the tool and classifies
 * its exit code. IntegrationFailureText turns the outcome into a message built from string
 * resources.
 */
#include "shell_integration/ui/shell_integration.h"

#include <windows.h>

#include <vector>

#include "framework/resources.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "shell_integration/ui/integrate_into_shell.h"

namespace tw {
namespace {

// Backs ShellExtensionRegisteredAt with the real registry; LocalMachine maps to HKEY_LOCAL_MACHINE
// and ClassesRoot to HKEY_CLASSES_ROOT.
class CWin32RegistryReader : public CShellRegistryReader {
  public:
    std::optional<std::string> ReadString(ShellRegistryHive hive, const std::string& key,
                                          const std::string& name) override {
        HKEY root =
            hive == ShellRegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
        HKEY opened = nullptr;
        if (RegOpenKeyExW(root, Widen(key).c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
            return std::nullopt;
        CRegKey owner(opened);
        const std::wstring valueName = Widen(name);
        DWORD type = 0;
        DWORD size = 0;
        // The first query asks only for the type and byte size; a value of any other type counts
        // as absent, and REG_EXPAND_SZ text is not expanded.
        if (RegQueryValueExW(opened, valueName.c_str(), nullptr, &type, nullptr, &size) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        // Adds one zeroed wide character beyond the stored bytes, because a registry string may be
        // stored without its terminator; 10 bytes give 6 wchar_t.
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(opened, valueName.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
            return std::nullopt;
        return Narrow(data.data());
    }
};

bool FileIsMissing(const std::wstring& path) {
    // Only the two "not found" errors count as missing; any other failure, such as denied access,
    // lets Integrate go on to run the tool.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The text `textId` with its one "%s" or "%d" replaced by `value`.
std::wstring Filled(UINT textId, const std::wstring& value) {
    std::wstring text = LoadText(textId);
    // Only the first "%s" is replaced, and "%d" only when there is no "%s"; a text with neither
    // comes back unchanged.
    size_t at = text.find(L"%s");
    if (at == std::wstring::npos)
        at = text.find(L"%d");
    if (at != std::wstring::npos)
        text.replace(at, 2, value);
    return text;
}

}  // namespace

CShellIntegration::CShellIntegration() : library_(ShellExtensionBesideProgram()) {}

CShellIntegration::CShellIntegration(std::wstring libraryPath) : library_(std::move(libraryPath)) {}

bool CShellIntegration::IsIntegrated() const {
    CWin32RegistryReader registry;
    return ShellExtensionRegisteredAt(registry, Narrow(library_));
}

IntegrationOutcome CShellIntegration::Integrate(bool integrate) {
    // Checked before running the tool, so a missing file gets its own message naming the path.
    if (FileIsMissing(library_))
        return {IntegrationFailure::kLibraryMissing, 0};
    const std::optional<unsigned long> exitCode = RegistrationToolExitCode(library_, integrate);
    if (!exitCode)
        return {IntegrationFailure::kToolNotStarted, 0};
    return {FailureOfRegistrationExit(*exitCode), *exitCode};
}

std::wstring IntegrationFailureText(const IntegrationOutcome& outcome, bool integrate,
                                    const std::wstring& libraryPath) {
    std::wstring reason;
    switch (outcome.failure) {
        case IntegrationFailure::kNone:
            // Success yields empty text, with no heading.
            return {};
        case IntegrationFailure::kToolNotStarted:
            reason = LoadText(IDS_SHELL_TOOL_NOT_STARTED);
            break;
        case IntegrationFailure::kLibraryMissing:
            reason = Filled(IDS_SHELL_LIBRARY_MISSING, libraryPath);
            break;
        case IntegrationFailure::kLibraryNotLoaded:
            reason = Filled(IDS_SHELL_LIBRARY_NOT_LOADED, libraryPath);
            break;
        case IntegrationFailure::kNotAnExtension:
            reason = Filled(IDS_SHELL_NOT_AN_EXTENSION, libraryPath);
            break;
        case IntegrationFailure::kRefused:
            reason = LoadText(IDS_SHELL_REFUSED);
            break;
        case IntegrationFailure::kOther:
            // The raw exit code fills the placeholder; an exit code of 1 shows as "1".
            reason = Filled(IDS_SHELL_OTHER, std::to_wstring(outcome.exitCode));
            break;
    }
    // A heading for the direction that failed, a blank line, then the reason.
    return LoadText(integrate ? IDS_SHELL_ADD_FAILED : IDS_SHELL_REMOVE_FAILED) + L"\n\n" + reason;
}

}  // namespace tw
