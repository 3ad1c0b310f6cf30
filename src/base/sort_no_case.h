#pragma once
#include <string>
#include <vector>

namespace tw {

// Sorts ascending without regard to case. Stable, so texts that differ only in case keep their
// order, exactly as a neighbour-swapping sort that swaps only strictly greater pairs would leave
// them; O(n log n) whatever the input order.
void SortNoCase(std::vector<std::string>& texts);

}  // namespace tw
