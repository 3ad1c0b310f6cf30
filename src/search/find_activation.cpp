/*
 * Derives which find filters are active from the dialog fields, ignoring the size limits whenever
 * copies-of is ticked.
 */
#include "search/find_activation.h"

namespace tw {

void SetFindActivation(FindCriteria& criteria) {
    criteria.nameActive = !criteria.nameMask.empty();
    criteria.duplicateActive = criteria.duplicateOfChecked && !criteria.duplicateOf.empty();
    criteria.sizeActive =
        !criteria.duplicateOfChecked && (criteria.useGreaterThan || criteria.useLessThan);
    criteria.dateActive = criteria.lastMonths || criteria.lastDays || criteria.range;
}

}  // namespace tw
