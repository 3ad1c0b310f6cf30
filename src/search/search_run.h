#pragma once
// One search: walk the folders into records, run the chosen passes in the order mask, size,
// duplicates, date, and report what each found.
#include <cstdint>

#include "platform/file_system.h"
#include "search/criteria.h"
#include "search/search_observer.h"
#include "search/statistics_text.h"

namespace tw {

// Runs on the search thread. Folders that repeat or lie inside another are walked once. `now` is
// the current time in seconds since 1970 (the date window is measured from it). A cancel ends the
// walk and skips the passes left; the statistics then show what was done.
SearchStatistics RunSearch(IFileSystem& fileSystem, const SearchRequest& request,
                           const SearchCriteriaSet& criteria, ISearchObserver& observer,
                           std::int64_t now);

// The find page's search: walk the folders of `where`, keep what passes the active filters.
// Nothing is reported when cancelled. Returns false when cancelled.
bool RunFind(IFileSystem& fileSystem, const FindCriteria& criteria, ISearchObserver& observer,
             std::int64_t now);

}  // namespace tw
