#pragma once
// The filter of a result list: rows chosen by a folder text and/or file masks, and what happens
// to them (checked, cleared, removed from the list, or kept while every other row goes).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_rows.h"

namespace tw {

enum class FilterAction { kCheck, kClear, kRemove, kRemoveAllExcept };

struct FilterCriteria {
    bool byFolder = false;
    std::string folder;  // any part of a row's folder, in any case
    bool byMask = false;
    std::string mask;  // patterns separated by ";", such as "*.tmp; *.bak"
};

// The starting texts of the filter dialog for a selected row.
struct FilterProposal {
    std::string folder;
    std::string mask;
};

// The row's folder as it is shown (it ends with the separator), and "*" with the extension of
// its name, or the whole name when it has none.
FilterProposal ProposeFilter(std::string_view name, std::string_view folder);

class CRowFilter {
  public:
    explicit CRowFilter(const FilterCriteria& criteria);

    // True when the row with this name and folder meets every criterion that is on; with no
    // criterion on, no row is chosen.
    bool Chooses(std::string_view name, std::string_view folder) const;
    bool ChoosesRow(const CResultRows& rows, size_t row) const;
    bool AnyCriterion() const { return byFolder_ || byMask_; }

  private:
    bool byFolder_;
    bool byMask_;
    std::string folder_;                 // upper case
    std::vector<std::string> patterns_;  // upper case, trimmed
};

// What a filter does to the rows: the rows whose check box it sets or clears, or the rows it
// removes, each in ascending order.
struct FilterOutcome {
    std::vector<size_t> check;
    std::vector<size_t> clear;
    std::vector<size_t> remove;
};

// With no criterion on, nothing changes, whatever the action: "all except nothing" would
// empty the whole list on a click of OK.
FilterOutcome PlanFilter(const CResultRows& rows, const FilterCriteria& criteria,
                         FilterAction action);

}  // namespace tw
