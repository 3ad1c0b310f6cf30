/*
 * Checks the conversions between UTF-8 and the system ANSI code page. IsValidUtf8 must reject
 * overlong forms, surrogates, values above U+10FFFF, stray continuation bytes and cut-short
 * sequences. ASCII passes both ways unchanged. Invalid UTF-8, or text the code page cannot hold,
 * gives nullopt rather than a lossy result. Away from Windows the code page is fixed, so exact
 * bytes and a round trip of every non-zero byte are checked there.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace tw {
namespace {

TEST(Codepage, Utf8Validation) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Временные файлы", true},
        {"\xF0\x9F\x98\x80", true},       // U+1F600
        {"\xC1\xFD\xEA\xE0\xEF", false},  // "Бэкап" in Windows-1251
        {"\xC0\xAF", false},              // overlong "/"
        {"\xE0\x80\xAF", false},          // overlong
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xD0", false},                  // cut short
        {"\xE2\x82", false},
        {"\x80", false},
        {"a\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Codepage, AsciiPassesUnchanged) {
    EXPECT_EQ(AnsiToUtf8("C:\\Temp\\a.tmp"), "C:\\Temp\\a.tmp");
    EXPECT_EQ(Utf8ToAnsi("C:\\Temp\\a.tmp"), std::optional<std::string>("C:\\Temp\\a.tmp"));
    EXPECT_EQ(AnsiToUtf8(""), "");
}

TEST(Codepage, InvalidUtf8HasNoAnsiForm) {
    EXPECT_FALSE(Utf8ToAnsi("\xC0\xAF").has_value());
}

TEST(Codepage, RoundTripOfWhatTheCodePageHolds) {
    const std::string text = "Бэкап файлы ёЁ №";
    const std::optional<std::string> ansi = Utf8ToAnsi(text);
    // On Windows the code page depends on the machine, so the round trip is only checked where
    // Cyrillic fits.
    if (!ansi)
        GTEST_SKIP() << "the system code page holds no Cyrillic";
    EXPECT_EQ(AnsiToUtf8(*ansi), text);
}

#ifndef _WIN32
// Away from Windows the code page is Windows-1251.
TEST(Codepage, Windows1251) {
    EXPECT_EQ(AnsiToUtf8("\xC1\xFD\xEA\xE0\xEF \xF4\xE0\xE9\xEB\xFB"), "Бэкап файлы");
    EXPECT_EQ(AnsiToUtf8("\xA8\xB8\xB9\x88\x98"), "Ёё№€\xC2\x98");
    EXPECT_EQ(Utf8ToAnsi("Временные"),
              std::optional<std::string>("\xC2\xF0\xE5\xEC\xE5\xED\xED\xFB\xE5"));
    EXPECT_FALSE(Utf8ToAnsi("日本").has_value());  // no form in the code page
    // Every byte survives a round trip.
    std::string all;
    // Starts at 1, so the NUL byte takes no part in the round trip.
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), std::optional<std::string>(all));
}
#endif

}  // namespace
}  // namespace tw
