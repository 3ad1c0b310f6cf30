#pragma once
// The find page: a result page whose "Новый Поиск" opens the find dialog and runs the find
// search as a long operation; rows join the list as the search hands them over.
#include <windows.h>

#include "results/ui/result_page.h"
#include "search/criteria.h"

namespace tw {

class CFindPage : public CResultPage {
  public:
    explicit CFindPage(const PageContext& context);

    // The criteria the page keeps for the next find dialog (for this session only).
    const FindCriteria& Criteria() const { return criteria_; }
    // Opens the find dialog; on OK keeps its criteria and starts the search.
    void NewSearch();
    // Empties the list and starts the search of `criteria` (already confirmed); false while a
    // long operation runs.
    bool StartFind(const FindCriteria& criteria);
    bool Running() const;
    // Searches that ended (the page has taken their last rows).
    int CompletedSearches() const { return completed_; }

  protected:
    bool OnCommand(int id, int code, HWND control) override;

  private:
    FindCriteria criteria_;
    int completed_ = 0;
};

}  // namespace tw
