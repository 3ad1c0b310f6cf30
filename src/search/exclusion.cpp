#include "search/exclusion.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

bool IsExcluded(const std::vector<std::string>& excludeDirs, std::string_view path) {
    if (excludeDirs.empty()) {
        return false;
    }
    const std::string upperPath = UpperCaseText(path);
    for (const auto& entry : excludeDirs) {
        if (entry.empty()) {
            continue;
        }
        const std::string upperEntry = UpperCaseText(entry);
        const std::size_t compared = std::min(upperPath.size(), upperEntry.size() - 1);
        if (compared < 3) {
            continue;
        }
        if (upperPath.compare(0, compared, upperEntry, 0, compared) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace tw
