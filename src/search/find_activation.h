#pragma once
// Which filters of a find search take part, decided from what the find dialog shows.
#include "search/criteria.h"

namespace tw {

// Sets nameActive, sizeActive, dateActive and duplicateActive:
// - names when the mask is not empty;
// - copies-of when its box is ticked and the path is not empty (a path left behind in an
//   unticked field filters nothing);
// - size when either limit box is ticked and the copies-of box is not (the size controls are
//   greyed while it is ticked, so a limit the user cannot see never applies);
// - dates when one of the three date choices is on.
void SetFindActivation(FindCriteria& criteria);

}  // namespace tw
