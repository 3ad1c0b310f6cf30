#pragma once
// Every key of the settings file in one table: where it stands in the file, which member of the
// record it holds, its default and the values it may take. Loading, saving and the test of the
// defaults all read this table, so a key is added in one place.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/settings.h"

namespace tw {

// The member a key holds; its type says how the key is written:
// int32_t "%d", bool 0 or 1, uint32_t a colour ("%lu"), string a text, int64_t a range date
// ("dd.mm.yyyy"), vector a numbered list (the key has one "%d": Dir0, Dir1, ...).
using SettingMember =
    std::variant<std::int32_t& (*)(Settings&), bool& (*)(Settings&), std::uint32_t& (*)(Settings&),
                 std::string& (*)(Settings&), std::int64_t& (*)(Settings&),
                 std::vector<std::string>& (*)(Settings&)>;

// Defaults the system supplies at load.
enum class SystemDefault : std::uint8_t { kNone, kWindowColour, kWindowTextColour, kNow };

// Keys that are read and written only while a switch is on.
enum class SettingGuard : std::uint8_t { kNone, kSaveWindowPos, kSaveLastSearch };

struct SettingKey {
    std::string_view section;
    std::string_view key;
    SettingMember member;
    std::int64_t defaultValue = 0;   // numbers, flags and colours; -1 in the file means this too
    std::string_view defaultText{};  // texts: also what an empty text reads as
    SystemDefault systemDefault = SystemDefault::kNone;  // replaces defaultValue when set
    // Numbers: a stored value outside [minimum, maximum] reads as the default.
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
    SettingGuard guard = SettingGuard::kNone;
};

// In the order the file is written.
std::span<const SettingKey> SettingKeys();

}  // namespace tw
