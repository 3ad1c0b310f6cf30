/*
 * Checks, over every ordered pair of sample texts, that comparing the keys built by
 * AppendNoCaseKey gives the same sign as CompareNoCase. The samples mix letter case, digits,
 * punctuation, Cyrillic, accented letters, CJK, emoji and stray high bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_case.h"

namespace tw {
namespace {

// Reduces any comparison result to -1, 0 or 1, since the two orderings need only agree in sign,
// not in magnitude.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Starts from an empty string because AppendNoCaseKey appends to what the key already holds.
std::string KeyOf(const std::string& text) {
    std::string key;
    AppendNoCaseKey(key, text);
    return key;
}

TEST(NoCaseKey, OrdersEveryPairExactlyAsCompareNoCase) {
    const std::vector<std::string> texts = {
        "",      "a",     "A",    "ab",    "aB",    "b",    "_",  ".",      "~",       "Z", "z0",
        "10",    "9",     "е",    "Е",     "ё",     "Ё",    "ёж", "еж",     "ея",      "ж", "Жук",
        "я",     "Я",     "ю",    "ѐ",     "Ѐ",     "é",    "É",  "ÿ",      "×",       "÷", "a\xff",
        "a\xfe", "a\xc3", "\xd0", "ё\x80", "е\xff", "中文", "😀",  "Straße", "STRASSE",
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            EXPECT_EQ(Sign(KeyOf(a).compare(KeyOf(b))), Sign(CompareNoCase(a, b)))
                << "\"" << a << "\" against \"" << b << "\"";
        }
    }
}

}  // namespace
}  // namespace tw
