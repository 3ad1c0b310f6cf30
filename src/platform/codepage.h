#pragma once
// Conversion between the engine's UTF-8 text and the system's ANSI code page, for files that
// older versions of the program wrote in that code page. On Windows the code page is the
// system's (CP_ACP); elsewhere it is Windows-1251, the code page the program's texts were made for.
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace tw {

// The ANSI form of `utf8`, or nothing when a character has no form in the code page.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

// The UTF-8 form of text in the ANSI code page.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace tw
