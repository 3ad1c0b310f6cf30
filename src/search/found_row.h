#pragma once
// What a search hands to a result list for one found file or folder: the walk's record with
// the list it goes to and how that list groups it.
#include <cstdint>
#include <vector>

#include "results/result_list_kind.h"
#include "search/file_record.h"

namespace tw {

struct FoundRow {
    FileRecord record;
    ResultListKind list = ResultListKind::kMask;
    std::uint32_t groupKey = 0;  // identical sets: unique among the sets of one size; else 0
    bool highlighted = false;    // identical sets alternate, starting with a highlighted one
};

using FoundRowBatch = std::vector<FoundRow>;

}  // namespace tw
