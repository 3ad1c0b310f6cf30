#pragma once
// UTF-8 <-> UTF-16 for the archive's Unicode text form. Portable: the engine never calls the
// Win32 converters, and the file's bytes must not depend on the machine that wrote them.
#include <string>
#include <string_view>

namespace tw {

// Ill-formed UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Unpaired surrogates become U+FFFD, so the result is always well-formed UTF-8.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace tw
