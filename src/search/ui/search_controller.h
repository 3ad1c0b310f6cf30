#pragma once
// Runs the main window's search as a long operation: the found rows go to the result pages as
// the worker hands them over, and the statistics show when the search has ended.
#include <windows.h>

#include <array>
#include <vector>

#include "framework/page_context.h"
#include "search/criteria.h"
#include "search/search_observer.h"
#include "search/statistics_text.h"

namespace tw {

class IResultPages;

class CSearchController {
  public:
    CSearchController(const PageContext& context, IResultPages& pages);

    // Empties the result pages and starts the search of `request`; false when a long
    // operation is running.
    bool Start(const SearchRequest& request);

    // Rows received for a list that has no result page (the find list).
    const std::vector<FoundRow>& Rows(ResultListKind list) const {
        return rows_[static_cast<size_t>(list)];
    }

  private:
    void Receive(SearchPiece&& piece);
    void Finish(const SearchStatistics& statistics);

    PageContext context_;
    IResultPages& pages_;
    std::array<std::vector<FoundRow>, kResultListKindCount> rows_;
    bool comparesFiles_ = true;  // the identical pass compares files, not folders
};

}  // namespace tw
