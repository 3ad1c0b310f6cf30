#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct SplitListOptions {
    char separator = ';';
    char quote = '"';      // '\0': no quote character
    char escape = '\0';    // '\0': no escape character (every caller in the program)
    bool collapse = true;  // a run of separators ends an item only once
};

// Splits a separated list. Quotes are dropped and protect separators; inside quotes two quote
// characters give one literal quote and end the quoted part. A leading separator (run) gives one
// empty first item, a trailing one adds nothing, an empty text gives no item. Items are not
// trimmed.
std::vector<std::string> SplitList(std::string_view text, const SplitListOptions& options = {});

}  // namespace tw
