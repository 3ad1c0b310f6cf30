/*
 * Checks the text helpers: size formatting with binary units, splitting of semicolon lists with
 * quotes and escapes, wildcard matching, stable case-insensitive sorting, and case folding with
 * its byte sort keys. Most tests run a table of inputs and expected results in a loop and print
 * the input on failure. The UTF-8 cases use Cyrillic and Latin-1 letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/format_size.h"
#include "base/sort_no_case.h"
#include "base/split_list.h"
#include "base/text_case.h"
#include "base/wildcard_match.h"

namespace tw {
namespace {

using Items = std::vector<std::string>;

// Values up to 1000 stay in bytes with no unit; above that they are divided by 1024 per step. So
// 1001 / 1024 = 0.9775 shows as 0.978 KB, and 123456789 / 1048576 = 117.7376 as 117.738 MB.
// Trailing zeros go, so 1536 is 1.5 KB, and 1024000 stays 1000 KB because 1000 is not above 1000.
TEST(FormatSize, ThreeDecimalsStepAtOneThousand) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1000"},
        {1001, "0.978 KB"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1024000, "1000 KB"},
        {1048576, "1 MB"},
        {123456789, "117.738 MB"},
        {1073741824, "1 GB"},
        {1099511627776, "1 TB"},
        {-5, "-5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSize(c.bytes, 3), c.text) << c.bytes;
}

TEST(FormatSize, ZeroDecimalsKeepsZerosOfTheWholeNumber) {
    EXPECT_EQ(FormatSize(1000, 0), "1000");
    EXPECT_EQ(FormatSize(100, 0), "100");
    // 1536 / 1024 = 1.5 rounds up to 2 when no decimals are kept.
    EXPECT_EQ(FormatSize(1536, 0), "2 KB");
}

TEST(FormatSize, BeyondTerabytesHasNoUnit) {
    EXPECT_EQ(FormatSize(1099511627776000LL, 3), "1000 TB");
    // 1000 * 1024^5 bytes: five steps down, and index 5 has no unit text.
    EXPECT_EQ(FormatSize(1125899906842624000LL, 3), "1000");
    // 1024^6 bytes is six steps down, also past the last unit.
    EXPECT_EQ(FormatSize(1152921504606846976LL, 3), "1");
}

// By default a run of separators counts as one. A leading separator gives one empty item, and
// trailing ones give none. Quotes group text that holds separators and are dropped, even in the
// middle of an item, and spaces are kept.
TEST(SplitList, CollapsedSemicolonList) {
    struct Case {
        const char* text;
        Items items;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a;;b", {"a", "b"}},
        {";a", {"", "a"}},
        {";;;a", {"", "a"}},
        {"a;", {"a"}},
        {"a;;;", {"a"}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"a;\"b;c\"", {"a", "b;c"}},
        {"pre\"fix;in\"side;out", {"prefix;inside", "out"}},
        {"\"say \"\"hi;x", {"say \"hi", "x"}},  // "" gives a quote and ends the quoted part
        {"\"say \"\"hi\";x", {"say \"hi;x"}},
        {" a ; b ", {" a ", " b "}},
        {"\"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitList(c.text), c.items) << c.text;
}

TEST(SplitList, WithoutCollapseEverySeparatorEndsAnItem) {
    SplitListOptions options;
    options.collapse = false;
    EXPECT_EQ(SplitList("a;;b", options), (Items{"a", "", "b"}));
    EXPECT_EQ(SplitList(";;a", options), (Items{"", "", "a"}));
    // Only a final separator adds nothing: a;; gives one empty item, not two.
    EXPECT_EQ(SplitList("a;;", options), (Items{"a", ""}));
}

TEST(SplitList, EscapeCharacterTakesTheNextCharacterLiterally) {
    SplitListOptions options;
    options.escape = '\\';
    // The escaped separator stays in the item, and an escaped quote starts no quoted part.
    EXPECT_EQ(SplitList("a\\;b;c", options), (Items{"a;b", "c"}));
    EXPECT_EQ(SplitList("\\\"q;c", options), (Items{"\"q", "c"}));
}

// A star takes any run of characters, even none, and ? takes exactly one UTF-8 character; matching
// is case-sensitive, and *.* needs a dot in the text.
TEST(WildcardMatch, Patterns) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"*.TMP", "A.TMP", true},   {"*.TMP", ".TMP", true},
        {"*.TMP", "A.TMPX", false}, {"*.TMP", "A.TMP.TMP", true},
        {"~*.*", "~A.DOC", true},   {"~*.*", "A.DOC", false},
        {"A?C", "ABC", true},       {"A?C", "AC", false},
        {"A?C", "ABBC", false},     {"*", "", true},
        {"**", "", true},           {"", "", true},
        {"", "A", false},           {"A", "", false},
        {"*A*B*C", "XAYBZC", true}, {"*A*B*C", "XAYBZ", false},
        {"*AB", "AAAB", true},      {"*?", "", false},
        {"*.*", "README", false},   {"ABC", "abc", false},
        {"?.TXT", "Ж.TXT", true},  // one Cyrillic letter is one character
        {"*Ж?", "АЖЯ", true},       {"*Я", "ЖЖ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
    }
}

TEST(WildcardMatch, LongTextsNeedNoRecursion) {
    const std::string text(200000, 'A');
    // With 200000 letters and no B, each star has many places to stop, so a matcher that recursed
    // per star or per character would go deep here.
    EXPECT_FALSE(WildcardMatch("*A*A*A*B", text));
    EXPECT_TRUE(WildcardMatch("*A*A*A*A", text));
}

TEST(SortNoCase, IgnoresCaseAndKeepsEqualTextsInOrder) {
    Items texts = {"b", "A", "c"};
    SortNoCase(texts);
    EXPECT_EQ(texts, (Items{"A", "b", "c"}));

    Items same = {"x", "B", "a", "b", "A"};
    SortNoCase(same);
    // Texts equal but for case keep their input order: a comes before A, and B before b, because
    // they did so in the input.
    EXPECT_EQ(same, (Items{"a", "A", "B", "b", "x"}));

    Items cyrillic = {"яблоко", "Арбуз", "ёж", "Ель", "*.tmp", "*.BAK", "Жук"};
    SortNoCase(cyrillic);
    // Punctuation sorts before letters, and ё falls between е and ж, so ёж follows Ель.
    EXPECT_EQ(cyrillic, (Items{"*.BAK", "*.tmp", "Арбуз", "Ель", "ёж", "Жук", "яблоко"}));
}

TEST(SortNoCase, SortsLargeReversedInput) {
    Items texts;
    for (int i = 99999; i >= 0; --i)
        texts.push_back(std::to_string(i + 100000));
    SortNoCase(texts);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
}

TEST(TextCase, CompareAndUpperCase) {
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_LT(CompareNoCase("_x", "ax"), 0);  // folded to lower case, as the C library does
    EXPECT_TRUE(EqualsNoCase("Временные", "ВРЕМЕННЫЕ"));
    EXPECT_TRUE(EqualsNoCase("ёлка", "ЁЛКА"));
    EXPECT_TRUE(EqualsNoCase("=off", "=OFF"));
    EXPECT_FALSE(EqualsNoCase("=of", "=OFF"));
    EXPECT_EQ(UpperCaseText("файл.tmp"), "ФАЙЛ.TMP");
    EXPECT_EQ(UpperCaseText("ёжик é"), "ЁЖИК É");
    EXPECT_EQ(UpperCaseText("a\xFF"
                            "b"),
              "A\xFF"
              "B");  // a stray byte stays as it is
}

// For every ordered pair of the texts, comparing their keys byte by byte gives the same sign as
// CompareNoCase. This holds even for stray bytes, cut-off sequences and a four-byte character, so
// the keys can sort in place of the comparison.
TEST(TextCase, SortKeysOrderAsCompareNoCaseDoes) {
    const Items texts = {"",
                         "a",
                         "A",
                         "ab",
                         "aB",
                         "abc",
                         "_x",
                         "ax",
                         "~",
                         "\x7F",
                         ".tmp",
                         ".TMP",
                         ".tmp2",
                         "z",
                         "é",
                         "É",
                         "ß",
                         "ÿ",
                         "е",
                         "ё",
                         "Ё",
                         "ж",
                         "Ёлка",
                         "ель",
                         "яблоко",
                         "Я",
                         "\xFF",
                         "a\xFF",
                         "a\xC3",
                         "\xE2\x82",
                         "\xF0\x9F\x98\x80",
                         "Ѐ",
                         "ѐ",
                         "0",
                         "9"};
    // compare promises only a sign, so both results are reduced to -1, 0 or 1 before they are
    // checked.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const auto& a : texts) {
        std::string keyA;
        AppendNoCaseKey(keyA, a);
        for (const auto& b : texts) {
            std::string keyB;
            AppendNoCaseKey(keyB, b);
            EXPECT_EQ(sign(keyA.compare(keyB)), sign(CompareNoCase(a, b))) << a << " / " << b;
        }
    }
}

}  // namespace
}  // namespace tw
