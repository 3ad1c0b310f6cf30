#pragma once
// A size limit or a count typed into a preference page: whole, not negative, and small enough for
// the setting that keeps it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {

// The value of `text` (blanks around it allowed), or nothing when it is empty, not a whole
// number, negative, or above `maximum`.
std::optional<std::int32_t> ParseLimitText(std::string_view text, std::int32_t maximum = INT32_MAX);

}  // namespace tw
