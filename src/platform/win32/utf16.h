#pragma once
// The one place where engine text (UTF-8) meets the Win32 W functions (UTF-16).
#include <string>
#include <string_view>

namespace tw {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A path for the file-system W functions: long paths get the \\?\ (or \\?\UNC\) form so that
// they work past 260 characters. Relative paths are returned unchanged.
std::wstring ToLongPath(std::string_view utf8Path);

}  // namespace tw
