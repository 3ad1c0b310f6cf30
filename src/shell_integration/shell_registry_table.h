#pragma once
// The registry entries of the folder context-menu extension, as data: registration writes them
// and removal deletes them from this one table, so the two can never disagree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class ShellRegistryHive { ClassesRoot, LocalMachine };

// A key, and one string value in it unless the key is written bare.
struct RegistryEntry {
    ShellRegistryHive hive = ShellRegistryHive::ClassesRoot;
    std::string key;
    std::optional<std::string> valueName;  // "" is the key's default value
    std::string data;
};

// The class and type-library identifiers, as registry text: "{xxxxxxxx-xxxx-...}".
struct ShellExtensionIds {
    std::string clsid;
    std::string libid;
};

struct ShellRegistryTable {
    // Marks the extension as approved by an administrator; written before anything else, and
    // when it cannot be written nothing else is.
    RegistryEntry approval;
    // The class entries, parents before children.
    std::vector<RegistryEntry> entries;
    // Keys deleted with everything below them before the entries are written.
    std::vector<std::string> keysReplaced;
    // Keys deleted with everything below them on removal; together they hold every entry, and
    // none of them is a shared key such as Folder\shellex\ContextMenuHandlers or CLSID.
    std::vector<std::string> keysRemoved;
};

// The folder menu's entry for the extension; its default value names the extension's class.
inline constexpr std::string_view kFolderMenuHandlerKey =
    "Folder\\shellex\\ContextMenuHandlers\\Tidewrack";

inline constexpr std::string_view kApprovedExtensionsKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

ShellRegistryTable MakeShellRegistryTable(const ShellExtensionIds& ids,
                                          std::string_view libraryPath);

}  // namespace tw
