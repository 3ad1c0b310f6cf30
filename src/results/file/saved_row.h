#pragma once
// What a results file keeps of the four result pages: the full path of each row and, on the
// identical page, the row's group key. Sizes, times, attributes and colours are read again
// from the file system when a file is loaded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// The result pages in the order their blocks stand in the file.
enum class ResultListKind : std::size_t { Identical = 0, Size = 1, Mask = 2, Date = 3 };

inline constexpr std::size_t kResultListCount = 4;
inline constexpr std::array<ResultListKind, kResultListCount> kResultListFileOrder = {
    ResultListKind::Identical, ResultListKind::Size, ResultListKind::Mask, ResultListKind::Date};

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
    std::array<SavedList, kResultListCount> lists;  // indexed by ResultListKind

    SavedList& List(ResultListKind kind) { return lists[static_cast<std::size_t>(kind)]; }
    const SavedList& List(ResultListKind kind) const {
        return lists[static_cast<std::size_t>(kind)];
    }

    bool operator==(const SavedResultSet&) const = default;
};

// Only the identical block stores a group key after each path.
inline bool StoresGroupKey(ResultListKind kind) {
    return kind == ResultListKind::Identical;
}

}  // namespace tw
