/*
 * Sorts result rows by one column. Sizes compare as numbers and date columns by their parsed text.
 * Other columns go through a text key that looks at a leading integer first and a case-blind
 * comparison second. Order turns any pair of values into -1, 0 or 1 and flips the sign for
 * descending.
 */
#include "results/compare_rows.h"

#include <limits>

#include "base/text_case.h"
#include "results/calendar_date.h"

namespace tw {
namespace {

template <typename T>
int Order(T a, T b, bool ascending) {
    if (a == b)
        return 0;
    const int ascendingOrder = a < b ? -1 : 1;
    return ascending ? ascendingOrder : -ascendingOrder;
}

bool IsBlank(char c) {
    // Space plus tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// CompareNoCase with a quick path for the plain ASCII characters most file names are made of;
// at the first other character the rest goes to CompareNoCase.
int CompareTexts(std::string_view a, std::string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // The prefix before i compared equal, so handing over only the rest gives the same answer.
        if ((ca | cb) >= 0x80)
            return CompareNoCase(a.substr(i), b.substr(i));
        const int la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
        const int lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // Equal up to the shorter length: the shorter text goes first, so abc precedes abcd.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::int64_t LeadingInteger(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // The test keeps value * 10 + digit at or below the limit; once saturated the value stays
        // there, and a negative text gives minus the limit.
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

TextSortKey MakeTextSortKey(std::string_view text) {
    return {LeadingInteger(text), text};
}

int CompareTextKeys(const TextSortKey& a, const TextSortKey& b, bool ascending) {
    if (a.text.empty() || b.text.empty()) {
        if (a.text.empty() == b.text.empty())
            return 0;
        // Not flipped by ascending, so empty cells stay at the bottom either way.
        return a.text.empty() ? 1 : -1;
    }
    // 9 apples and 10 apples sort 9 first. A text without digits counts as 0, and two keys with
    // the same non-zero number compare equal whatever follows.
    if (a.number != 0 || b.number != 0)
        return Order(a.number, b.number, ascending);
    const int byText = CompareTexts(a.text, b.text);
    if (byText == 0)
        return 0;
    return (ascending ? byText : -byText) < 0 ? -1 : 1;
}

int CompareResultRows(const RowInfo& a, std::string_view textA, const RowInfo& b,
                      std::string_view textB, int column, bool ascending) {
    switch (column) {
        case kColumnSize:
            return Order(a.size, b.size, ascending);
        case kColumnSizeOnDisk:
            return Order(a.sizeOnDisk, b.sizeOnDisk, ascending);
        case kColumnCreated:
        case kColumnOpened:
        case kColumnChanged:
            return Order(ParseDateText(textA), ParseDateText(textB), ascending);
        case kColumnName:
            if (a.IsFolder() != b.IsFolder()) {
                // Folders go above files when ascending and below them when descending; two
                // folders or two files fall through to the text rule.
                const int folderFirst = a.IsFolder() ? -1 : 1;
                return ascending ? folderFirst : -folderFirst;
            }
            break;
        default:
            break;
    }
    return CompareTextKeys(MakeTextSortKey(textA), MakeTextSortKey(textB), ascending);
}

}  // namespace tw
