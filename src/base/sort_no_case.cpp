/*
 * Sorts in place by CompareNoCase with a stable sort, so case-only variants keep their order.
 */
#include "base/sort_no_case.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

void SortNoCase(std::vector<std::string>& texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
}

}  // namespace tw
