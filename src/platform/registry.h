#pragma once
// The registry as the cleanup tools read and change it. Windows has the real one; tests give a
// table of keys and values.
#include <optional>
#include <string>
#include <vector>

namespace tw {

enum class RegistryHive { kLocalMachine, kCurrentUser };
// Which view of a 64-bit system's registry: the native one or the one 32-bit programs see.
enum class RegistryView { kNative, k32Bit };

struct RegistryPlace {
    RegistryHive hive = RegistryHive::kLocalMachine;
    RegistryView view = RegistryView::kNative;
    bool operator==(const RegistryPlace&) const = default;
};

class IRegistry {
  public:
    virtual ~IRegistry() = default;
    // A text value (plain or expandable, unexpanded) read to its real length; nothing when the
    // key or the value is missing or is not text.
    virtual std::optional<std::string> ReadText(RegistryPlace place, const std::string& key,
                                                const std::string& value) = 0;
    // The names of the key's subkeys; empty when it cannot be opened.
    virtual std::vector<std::string> SubKeys(RegistryPlace place, const std::string& key) = 0;
    virtual bool KeyExists(RegistryPlace place, const std::string& key) = 0;
    // Deletes a key that has no subkeys (never a whole tree). 0 or the system's error code.
    virtual int DeleteKey(RegistryPlace place, const std::string& key) = 0;
};

}  // namespace tw
