/*
 * Splits text in one pass over its characters. current collects the item being built, and quoted,
 * itemStarted and afterSeparator carry the state between characters. Each separator outside quotes
 * ends an item unless it follows another while collapsing. Whatever was started is added at the
 * end.
 */
#include "base/split_list.h"

namespace tw {

std::vector<std::string> SplitList(std::string_view text, const SplitListOptions& options) {
    std::vector<std::string> items;
    std::string current;
    bool quoted = false;
    bool itemStarted = false;     // something since the last item ended, so the end adds an item
    bool afterSeparator = false;  // the previous character ended an item
    const char quote = options.quote;
    const char escape = options.escape;
    size_t i = 0;

    // An opening quote at the start sets quoted and skips that character.
    if (quote != '\0' && text.size() > 1 && text[0] == quote) {
        quoted = true;
        itemStarted = true;
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // An escape at the very last position has no character to protect, so it falls through as
        // an ordinary character.
        if (escape != '\0' && c == escape && i + 1 < text.size()) {
            current += text[++i];
            itemStarted = true;
            afterSeparator = false;
            continue;
        }
        if (quote != '\0' && c == quote) {
            // A doubled quote inside quotes adds one quote and closes the quoted part. Example:
            // "a""b";c gives a"b and c.
            if (quoted && i + 1 < text.size() && text[i + 1] == quote) {
                current += quote;
                ++i;
                quoted = false;
            } else {
                quoted = !quoted;
            }
            itemStarted = true;
            afterSeparator = false;
            continue;
        }
        if (!quoted && c == options.separator) {
            // afterSeparator starts false, so a leading separator still pushes one empty item.
            if (options.collapse && afterSeparator)
                continue;
            items.push_back(std::move(current));
            current.clear();
            itemStarted = false;
            afterSeparator = true;
            continue;
        }
        current += c;
        itemStarted = true;
        afterSeparator = false;
    }
    // After a trailing separator itemStarted is false, so no empty item is added.
    if (itemStarted)
        items.push_back(std::move(current));
    return items;
}

}  // namespace tw
