#pragma once
// UTF-8 pieces every layer needs: appending one code point and checking well-formedness.
#include <string>
#include <string_view>

namespace tw {

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF; the caller passes real characters).
void AppendUtf8(std::string& out, char32_t codePoint);

// True when `bytes` is well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace tw
