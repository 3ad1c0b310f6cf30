#pragma once
// How the bytes of a settings file are read. The program writes UTF-8 with a byte-order mark;
// earlier versions wrote cp1251, and a file saved by an editor may be UTF-16 with a mark. Bytes
// that are none of these (a binary file, NUL bytes) are not a settings text at all: reading them
// as one and saving would replace the file with defaults.
#include <string>
#include <string_view>

namespace tw {

enum class IniEncoding { kUtf8, kUtf16, kCp1251, kNotText };

struct DecodedIni {
    IniEncoding encoding = IniEncoding::kUtf8;
    std::string text;  // UTF-8 without a byte-order mark; empty for kNotText
};

// UTF-16 (little or big endian) when the bytes start with its mark; UTF-8 when they are valid
// UTF-8 (with or without the mark); else cp1251 when they are plausible text in it; else
// kNotText. Text holds no NUL and no control character but tab, line feed and carriage return.
DecodedIni DecodeIniBytes(std::string_view bytes);

}  // namespace tw
