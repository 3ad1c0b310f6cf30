/*
 * Checks CNamePatterns against a reference built from standalone pieces: for each pattern set and
 * name, Matches must equal the OR of WildcardMatch over every upper-cased pattern and the
 * upper-cased name. Empty must hold only when no pattern was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_case.h"
#include "base/wildcard_match.h"
#include "search/name_patterns.h"

namespace tw {
namespace {

// The set must say exactly what trying every upper-cased pattern on the upper-cased name says.
TEST(NamePatterns, AgreeWithTryingEachPatternInTurn) {
    // The sets mix case variants, Cyrillic text, ? wildcards, a bare star and a long extension.
    // The last set is empty, so the reference loop never runs and every name is expected not to
    // match.
    const std::vector<std::vector<std::string>> patternSets = {
        {"*.tmp", "*.bak", "~*.*"},
        {"*.TMP"},
        {"~*.*"},
        {"*.tar.gz", "*.", "*", "?.txt"},
        {"*.дата", "файл*", "*.t?p", "a*b.*"},
        {"*.verylongextension1", "*.x"},
        {},
    };
    // The names cover case variants of the patterns, near misses with an extra trailing character,
    // the empty name, and names carrying a raw 0xFF byte.
    const std::vector<std::string> names = {
        "a.tmp",  "B.TMP",    "c.Tmp",     "d.tmp.txt", "e.txt.tmp", "tmp",
        ".tmp",   "x.tmpx",   "~lock.doc", "~",         "~x",        "x~.doc",
        "a.b",    "ab.c",     "x.tar.gz",  "x.TAR.GZ",  "name.",     "f.txt",
        "Ф.ДАТА", "файл.bak", "ФАЙЛ1",     "t.tap",     "t.TQP",     "a.verylongextension1",
        "",       "plain",    "ё.tmp",     "\xFF.tmp",  "x.\xFFmp",  "X.VERYLONGEXTENSION1"};
    for (const auto& patterns : patternSets) {
        const CNamePatterns set(patterns);
        EXPECT_EQ(set.Empty(), patterns.empty());
        for (const auto& name : names) {
            bool expected = false;
            for (const auto& pattern : patterns) {
                expected = expected || WildcardMatch(UpperCaseText(pattern), UpperCaseText(name));
            }
            EXPECT_EQ(set.Matches(name), expected)
                << name << " against " << (patterns.empty() ? "" : patterns.front());
        }
    }
}

}  // namespace
}  // namespace tw
