#pragma once
// The four result pages as the results file sees them: the rows to save, and the rows read back
// that still exist.
#include <vector>

#include "app/ui/main_window.h"
#include "results/file/saved_row.h"
#include "search/found_row.h"

namespace tw {

// User-interface thread. True when one of the four result pages has a row.
bool AnyResultRows(const CMainWindow& window);
// User-interface thread. The rows of the page of `list`, in row order (group keys on the
// identical page).
std::vector<SavedRow> SaveRows(const CMainWindow& window, ResultListKind list);

// User-interface thread. The page of `list` empties and takes `rows`; the identical page keeps
// their group keys and shades its groups again.
void LoadRows(CMainWindow& window, ResultListKind list, const FoundRowBatch& rows);

}  // namespace tw
