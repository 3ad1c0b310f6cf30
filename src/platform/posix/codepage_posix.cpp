// Away from Windows the ANSI code page is Windows-1251, the code page the program's texts and
// older settings files were written in.
#include "platform/codepage.h"

#include "base/cp1251.h"

namespace tw {

std::string AnsiToUtf8(std::string_view ansi) {
    return Cp1251ToUtf8(ansi);
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

}  // namespace tw
