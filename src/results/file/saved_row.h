#pragma once
// What a results file keeps of the four result pages: the full path of each row and, on the
// identical page, the row's group key. Sizes, times, attributes and colours are read again
// from the file system when a file is loaded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/result_list_kind.h"

namespace tw {

struct SavedRow {
    std::string path;            // full path, UTF-8
    std::uint32_t groupKey = 0;  // kept only in the identical block; 0 elsewhere after a load

    bool operator==(const SavedRow&) const = default;
};

struct SavedList {
    std::vector<SavedRow> rows;

    bool operator==(const SavedList&) const = default;
};

struct SavedResultSet {
    std::array<SavedList, kSavedListCount> lists;  // in the order of kSavedListOrder

    SavedList& List(ResultListKind kind) { return lists.at(SavedBlockOf(kind)); }
    const SavedList& List(ResultListKind kind) const { return lists.at(SavedBlockOf(kind)); }

    bool operator==(const SavedResultSet&) const = default;
};

}  // namespace tw
