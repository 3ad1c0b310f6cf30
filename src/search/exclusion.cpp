#include "search/exclusion.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

CExclusionList::CExclusionList(const std::vector<std::string>& excludeDirs) {
    for (const auto& entry : excludeDirs) {
        if (entry.size() <= 3) {
            continue;  // an empty placeholder or a drive root: compares fewer than 3 bytes
        }
        std::string upper = UpperCaseText(entry);
        upper.pop_back();  // the separator is not compared
        longest_ = std::max(longest_, upper.size());
        entries_.push_back(std::move(upper));
    }
}

bool CExclusionList::Covers(std::string_view path) const {
    if (entries_.empty()) {
        return false;
    }
    // Upper-casing keeps every character's length in bytes, so only the part of the path that
    // can be compared needs it (plus one character that may straddle the end).
    const std::string upperPath = UpperCaseText(path.substr(0, longest_ + 4));
    for (const auto& entry : entries_) {
        const std::size_t compared =
            std::min(std::min(path.size(), upperPath.size()), entry.size());
        if (compared >= 3 && upperPath.compare(0, compared, entry, 0, compared) == 0) {
            return true;
        }
    }
    return false;
}

bool IsExcluded(const std::vector<std::string>& excludeDirs, std::string_view path) {
    return CExclusionList(excludeDirs).Covers(path);
}

}  // namespace tw
