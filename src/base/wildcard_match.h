#pragma once
#include <string_view>

namespace tw {

// "*" matches any run of characters (also none), "?" exactly one character (one UTF-8 sequence,
// so a Cyrillic letter counts as one). Case-sensitive: callers upper-case both texts first.
// Iterative, with one remembered backtracking point: linear memory, no recursion.
bool WildcardMatch(std::string_view pattern, std::string_view text);

}  // namespace tw
