/*
 * Builds the one table that registration and removal both read, from the class and type-library
 * identifiers and the library path. Every class entry goes under ClassesRoot; only the approval
 * goes under LocalMachine.
 */
#include "shell_integration/shell_registry_table.h"

namespace tw {

namespace {

constexpr const char* kClassName = "TidewrackShlExt Class";
constexpr const char* kProgId = "Tidewrack.TidewrackShlExt.1";
constexpr const char* kIndependentProgId = "Tidewrack.TidewrackShlExt";
const std::string kMenuHandlerKey(kFolderMenuHandlerKey);
constexpr const char* kApprovalText = "Tidewrack Shell Extension";

// A named string value in a ClassesRoot key; the name "" sets the key's default value.
RegistryEntry Value(std::string key, std::string name, std::string data) {
    return {ShellRegistryHive::ClassesRoot, std::move(key), std::move(name), std::move(data)};
}

// No value name, so WriteShellRegistration only creates the key.
RegistryEntry BareKey(std::string key) {
    return {ShellRegistryHive::ClassesRoot, std::move(key), std::nullopt, {}};
}

}  // namespace

ShellRegistryTable MakeShellRegistryTable(const ShellExtensionIds& ids,
                                          std::string_view libraryPath) {
    const std::string classKey = "CLSID\\" + ids.clsid;
    const std::string progId = kProgId;
    const std::string independentProgId = kIndependentProgId;

    ShellRegistryTable table;
    // The approval's value name is the class identifier itself, and its data is a descriptive
    // text.
    table.approval = {ShellRegistryHive::LocalMachine, std::string(kApprovedExtensionsKey),
                      ids.clsid, kApprovalText};
    // Parents precede children, for example classKey before classKey\InprocServer32. That
    // InprocServer32 default value is the path ShellExtensionRegisteredAt compares.
    table.entries = {
        Value(kMenuHandlerKey, "", ids.clsid),
        Value(progId, "", kClassName),
        Value(progId + "\\CLSID", "", ids.clsid),
        Value(independentProgId, "", kClassName),
        Value(independentProgId + "\\CLSID", "", ids.clsid),
        Value(independentProgId + "\\CurVer", "", progId),
        Value(classKey, "", kClassName),
        Value(classKey + "\\ProgID", "", progId),
        Value(classKey + "\\VersionIndependentProgID", "", independentProgId),
        BareKey(classKey + "\\Programmable"),
        Value(classKey + "\\InprocServer32", "", std::string(libraryPath)),
        Value(classKey + "\\InprocServer32", "ThreadingModel", "Apartment"),
        Value(classKey + "\\TypeLib", "", ids.libid),
    };
    // The ProgID keys are not cleared first; their values are simply overwritten.
    table.keysReplaced = {kMenuHandlerKey, classKey, classKey + "\\Programmable"};
    // Each entry lies under one of these four keys, so deleting their subtrees removes the whole
    // table.
    table.keysRemoved = {kMenuHandlerKey, progId, independentProgId, classKey};
    return table;
}

}  // namespace tw
