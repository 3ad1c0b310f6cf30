#pragma once
// The four result pages as the results file sees them: the rows to save, and the rows read back.
// Blocks are numbered in the file's order (identical, size, mask, date). Kept apart from the
// file codec's headers, whose list kinds share a name with the search's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/loaded_row.h"

namespace tw {

class IResultPages;

inline constexpr std::size_t kResultsFileBlocks = 4;

struct PageRow {
    std::string path;            // full path, UTF-8
    std::uint32_t groupKey = 0;  // identical page only
};

// User-interface thread. True when one of the four result pages has a row.
bool AnyResultRows(IResultPages& pages);
// User-interface thread. The rows of the page of `block`, in row order (group keys on the
// identical page).
std::vector<PageRow> SaveRows(IResultPages& pages, std::size_t block);
// The caption of the page of `block`, as its tab shows it.
std::string PageCaption(std::size_t block);
// User-interface thread. The page of `block` comes forward, empties and takes `rows`; the
// identical page keeps their group keys and shades its groups again.
void LoadRows(IResultPages& pages, std::size_t block, std::vector<LoadedRow> rows);

}  // namespace tw
