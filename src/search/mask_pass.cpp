#include <string>
#include <vector>

#include "search/exclusion.h"
#include "search/filters.h"
#include "search/name_patterns.h"
#include "search/search_texts.h"

namespace tw {

void FindByMask(FileRecordList& records, const MaskCriteria& criteria, PassContext& context) {
    context.progress.SetLine1(texts::kSearchByMask);
    if (records.Empty() || criteria.activePatterns.empty()) {
        return;
    }
    context.progress.SetBusy(false);
    context.progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));

    // Extension order groups the results the way the list shows them; the records without an
    // extension come first, in name order.
    records.Sort(RecordOrder::kExtension);
    std::size_t withoutExtension = 0;
    while (withoutExtension < records.Count() && records.ExtensionOf(withoutExtension).empty()) {
        ++withoutExtension;
    }
    if (withoutExtension > 1) {
        records.Sort(RecordOrder::kName, 0, withoutExtension - 1);
    }

    // Every record is tried against every pattern: a pattern on the name part ("~*.*") matches
    // records scattered over many extension groups.
    const CNamePatterns patterns(criteria.activePatterns);
    const CExclusionList excluded(criteria.excludeDirs);
    std::vector<bool> taken(records.Count(), false);
    for (std::size_t i = 0; i < records.Count() && !context.Cancelled(); ++i) {
        if (patterns.Matches(records.NameOf(i))) {
            taken[i] = true;
            if (!excluded.Covers(records, i)) {
                context.rows.Add(records.RecordAt(i), ResultListKind::kMask);
            }
        }
        context.progress.Advance();
    }
    records.RemoveFlagged(taken);
    context.progress.SetPosition(context.progress.Upper());
}

}  // namespace tw
