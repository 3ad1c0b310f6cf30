#pragma once
// Case-insensitive handling of UTF-8 text for the letters the program meets in file names and
// settings: ASCII, Latin-1 and Cyrillic. Other characters compare by code point.
#include <string>
#include <string_view>

namespace tw {

// <0, 0 or >0 like strcmp, after folding both texts to lower case (so "_" sorts before letters,
// as the C library's case-insensitive compare does); "ё" sorts right after "е".
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Appends a key of `text` whose bytes compare (as unsigned, shorter first) exactly as
// CompareNoCase compares the texts: for sorting many texts with one pass over each.
void AppendNoCaseKey(std::string& out, std::string_view text);

// Upper-case form; byte sequences that are not UTF-8 are copied unchanged.
std::string UpperCaseText(std::string_view text);

}  // namespace tw
