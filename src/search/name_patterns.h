#pragma once
// A set of name patterns ("*.tmp", "~*.*") matched against file names without regard to case.
// Patterns of the form "*.ext" are looked up by the name's extension instead of being tried one
// by one, and the name is upper-cased only when another pattern could match it.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class CNamePatterns {
  public:
    explicit CNamePatterns(const std::vector<std::string>& patterns);

    bool Empty() const { return extensions_.empty() && others_.empty(); }
    // True when some pattern matches `name` (a name with its extension, no folder).
    bool Matches(std::string_view name) const;

  private:
    struct Pattern {
        std::string upper;
        char first = 0;  // an ASCII character the name must start with (upper-cased), or 0
    };

    std::vector<std::string> extensions_;  // ".TMP" for "*.tmp", sorted
    std::vector<Pattern> others_;
};

}  // namespace tw
