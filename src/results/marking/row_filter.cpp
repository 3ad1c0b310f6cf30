/*
 * Turns the filter dialog's criteria into row choices. ProposeFilter fills the dialog from a
 * selected row. CRowFilter upper-cases the folder text and the trimmed mask patterns once, when it
 * is built, and Chooses compares each row's upper-cased name and folder against them. PlanFilter
 * builds one CRowFilter, asks it about every row in index order, and files the chosen or unchosen
 * rows under the outcome list that the action names, so each list comes out ascending.
 */
#include "results/marking/row_filter.h"

#include "base/split_list.h"
#include "base/text_case.h"
#include "base/trim_blanks.h"
#include "base/wildcard_match.h"

namespace tw {

FilterProposal ProposeFilter(std::string_view name, std::string_view folder) {
    FilterProposal proposal;
    proposal.folder = std::string(folder);
    // The last dot decides the extension, so "a.tar.gz" gives the mask "*.gz", and ".profile" (dot
    // at 0) gives "*.profile".
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) {
        proposal.mask = std::string(name);
    } else {
        proposal.mask.assign(1, '*');
        proposal.mask.append(name.substr(dot));
    }
    return proposal;
}

CRowFilter::CRowFilter(const FilterCriteria& criteria)
    : byFolder_(criteria.byFolder),
      byMask_(criteria.byMask),
      folder_(UpperCaseText(criteria.folder)) {
    // Each piece that SplitList yields is upper-cased and then trimmed, so " *.bak" matches like
    // "*.bak".
    for (const std::string& item : SplitList(criteria.mask))
        patterns_.push_back(TrimBlanks(UpperCaseText(item)));
}

bool CRowFilter::Chooses(std::string_view name, std::string_view folder) const {
    if (!AnyCriterion())
        return false;
    // A substring test on upper-cased text, so the folder text "src" chooses rows in
    // "C:\Work\SRC\old\". It runs before the mask, which skips upper-casing the name for rows
    // outside the folder.
    if (byFolder_ && UpperCaseText(folder).find(folder_) == std::string::npos)
        return false;
    if (byMask_) {
        const std::string upperName = UpperCaseText(name);
        bool matched = false;
        // The patterns are alternatives and one match is enough. With byMask_ on and no patterns
        // at all, matched stays false and every row is refused.
        for (const std::string& pattern : patterns_)
            if (WildcardMatch(pattern, upperName)) {
                matched = true;
                break;
            }
        if (!matched)
            return false;
    }
    return true;
}

bool CRowFilter::ChoosesRow(const CResultRows& rows, size_t row) const {
    return Chooses(rows.Name(row), rows.Folder(row));
}

FilterOutcome PlanFilter(const CResultRows& rows, const FilterCriteria& criteria,
                         FilterAction action) {
    FilterOutcome outcome;
    const CRowFilter filter(criteria);
    if (!filter.AnyCriterion())
        return outcome;
    for (size_t row = 0; row < rows.Count(); ++row) {
        const bool chosen = filter.ChoosesRow(rows, row);
        switch (action) {
            case FilterAction::kCheck:
                if (chosen)
                    outcome.check.push_back(row);
                break;
            case FilterAction::kClear:
                if (chosen)
                    outcome.clear.push_back(row);
                break;
            case FilterAction::kRemove:
                if (chosen)
                    outcome.remove.push_back(row);
                break;
            // This case is the inverse: the unchosen rows are removed. With criteria that nothing
            // meets, every row lands in remove.
            case FilterAction::kRemoveAllExcept:
                if (!chosen)
                    outcome.remove.push_back(row);
                break;
        }
    }
    return outcome;
}

}  // namespace tw
