#pragma once
// Windows-1251, the Cyrillic code page in which earlier versions of the program wrote their
// settings files, converted the same way on every system (not through the system's ANSI code
// page, which need not be Cyrillic).
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The UTF-8 form of cp1251 bytes. Every byte has a character, so nothing is lost.
std::string Cp1251ToUtf8(std::string_view bytes);

// The cp1251 form of `utf8`, or nothing when it is not UTF-8 or a character has no byte.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

}  // namespace tw
