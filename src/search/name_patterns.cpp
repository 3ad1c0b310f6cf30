/*
 * Upper-cases each pattern and splits them into two kinds. "*.EXT" patterns become a sorted,
 * duplicate-free list of ".EXT" strings, which Matches checks by binary search on the name's
 * extension. Every other pattern is kept with the ASCII character a matching name must start with,
 * so most names skip it without being upper-cased or wildcard-matched.
 */
#include "search/name_patterns.h"

#include <algorithm>

#include "base/text_case.h"
#include "base/wildcard_match.h"
#include "search/file_record_list.h"

namespace tw {
namespace {

// The longest extension looked up, dot included: it bounds an extension pattern at 17 characters
// ("*" plus it) and sizes the buffer a name's extension is upper-cased into.
constexpr std::size_t kLongestExtension = 16;

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "*.EXT" with an ASCII extension free of wildcards and further dots: it matches exactly the
// names whose extension is ".EXT" without regard to case.
bool IsExtensionPattern(std::string_view upper) {
    if (upper.size() < 3 || upper.size() > kLongestExtension + 1 || upper[0] != '*' ||
        upper[1] != '.') {
        return false;
    }
    return std::all_of(upper.begin() + 2, upper.end(),
                       [](char c) { return IsAscii(c) && c != '*' && c != '?' && c != '.'; });
}

}  // namespace

CNamePatterns::CNamePatterns(const std::vector<std::string>& patterns) {
    for (const auto& pattern : patterns) {
        std::string upper = UpperCaseText(pattern);
        if (IsExtensionPattern(upper)) {
            // Drops the "*", so "*.tmp" is stored as ".TMP".
            extensions_.push_back(upper.substr(1));
            continue;
        }
        // A name starting with another character cannot match; upper-casing never turns a
        // character outside ASCII into one inside it.
        const char first = !upper.empty() && upper[0] != '*' && upper[0] != '?' && IsAscii(upper[0])
                               ? upper[0]
                               : 0;
        others_.push_back(Pattern{std::move(upper), first});
    }
    std::sort(extensions_.begin(), extensions_.end());
    extensions_.erase(std::unique(extensions_.begin(), extensions_.end()), extensions_.end());
}

bool CNamePatterns::Matches(std::string_view name) const {
    if (!extensions_.empty()) {
        const std::string_view extension = ExtensionOf(name);
        // Only an ASCII extension of 2 to 16 bytes can equal a stored one. Other names go on to
        // the general patterns, which still see the whole name.
        if (extension.size() >= 2 && extension.size() <= kLongestExtension &&
            std::all_of(extension.begin(), extension.end(), IsAscii)) {
            char upper[kLongestExtension];
            std::transform(extension.begin(), extension.end(), upper, UpperAscii);
            if (std::binary_search(extensions_.begin(), extensions_.end(),
                                   std::string_view(upper, extension.size()))) {
                return true;
            }
        }
    }
    const char start = name.empty() ? 0 : UpperAscii(name[0]);
    std::string upperName;
    for (const auto& pattern : others_) {
        // For "~*.*" first is '~', so "README.TXT", starting with 'R', is skipped. upperName is
        // built once, for the first pattern actually tried.
        if (pattern.first != 0 && pattern.first != start) {
            continue;
        }
        if (upperName.empty()) {
            upperName = UpperCaseText(name);
        }
        if (WildcardMatch(pattern.upper, upperName)) {
            return true;
        }
    }
    return false;
}

}  // namespace tw
