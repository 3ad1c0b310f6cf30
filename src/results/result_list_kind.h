#pragma once
// The program's result lists and where each one stands: its tab in the main window follows
// this order, a results file keeps the first four in an order of its own, and tidewrack-scan
// prints each one's name.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tw {

// In the order of the main window's tabs.
enum class ResultListKind : std::uint8_t { kMask, kSize, kDuplicates, kDate, kFind };
inline constexpr std::size_t kResultListKindCount = 5;

// The lists a results file keeps, in the order their blocks stand in the file. The find list
// is never saved.
inline constexpr std::size_t kSavedListCount = 4;
inline constexpr std::array<ResultListKind, kSavedListCount> kSavedListOrder = {
    ResultListKind::kDuplicates, ResultListKind::kSize, ResultListKind::kMask,
    ResultListKind::kDate};

// The block of `kind` in a results file; kSavedListCount for a list that is not saved.
constexpr std::size_t SavedBlockOf(ResultListKind kind) {
    for (std::size_t block = 0; block < kSavedListCount; ++block)
        if (kSavedListOrder[block] == kind)
            return block;
    return kSavedListCount;
}

// Only the identical block stores a group key after each path.
constexpr bool StoresGroupKey(ResultListKind kind) {
    return kind == ResultListKind::kDuplicates;
}

// The list's name in tidewrack-scan's output: "mask", "size", "duplicates", "date", "find".
const char* ResultListName(ResultListKind list);

}  // namespace tw
