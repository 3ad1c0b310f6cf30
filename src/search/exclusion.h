#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "search/file_record_list.h"

namespace tw {

// The excluded folders of one pass, prepared once: entries upper-cased, and the entries that
// cover nothing (empty placeholders, drive roots) left out, so a pass with no real exclusion
// never upper-cases a path.
class CExclusionList {
  public:
    explicit CExclusionList(const std::vector<std::string>& excludeDirs);

    bool Empty() const { return entries_.empty(); }
    // See IsExcluded.
    bool Covers(std::string_view path) const;
    // The same for record `index` of `records`, whose path is built only when there is an entry.
    bool Covers(const FileRecordList& records, std::size_t index) const {
        return !entries_.empty() && Covers(records.PathOf(index));
    }

  private:
    std::vector<std::string> entries_;  // upper-cased, without the trailing separator
    std::size_t longest_ = 0;
};

// True when an entry of `excludeDirs` (folders ending in a separator) covers `path`: the path
// starts with the entry without its separator, compared without regard to case. So the folder's
// own path, everything below it and sibling folders whose names begin with its name are covered.
// A list entry of three characters or fewer (a drive root) covers nothing.
bool IsExcluded(const std::vector<std::string>& excludeDirs, std::string_view path);

}  // namespace tw
