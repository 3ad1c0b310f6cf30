#pragma once
// The four result pages as the results file sees them: the rows to save, and the rows read back
// that still exist.
#include <string>
#include <vector>

#include "results/file/saved_row.h"
#include "search/found_row.h"

namespace tw {

class IResultPages;

// User-interface thread. True when one of the four result pages has a row.
bool AnyResultRows(IResultPages& pages);
// User-interface thread. The rows of the page of `list`, in row order (group keys on the
// identical page).
std::vector<SavedRow> SaveRows(IResultPages& pages, ResultListKind list);
// The caption of the page of `list`, as its tab shows it.
std::string PageCaption(ResultListKind list);
// User-interface thread. The page of `list` comes forward, empties and takes `rows`; the
// identical page keeps their group keys and shades its groups again.
void LoadRows(IResultPages& pages, ResultListKind list, const FoundRowBatch& rows);

}  // namespace tw
