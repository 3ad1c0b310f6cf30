#pragma once
// How a search talks to whoever shows it, on the search thread: the progress it writes and the
// cancel flag it reads, and what it hands over as it goes: the start of each pass (its result
// list is the one to bring forward) and the found rows, in list order.
#include <variant>

#include "base/operation_report.h"
#include "search/found_row.h"

namespace tw {

struct PassStarted {
    ResultListKind list = ResultListKind::kMask;
};

using SearchPiece = std::variant<PassStarted, FoundRowBatch>;
using ISearchObserver = IOperationReport<SearchPiece>;

}  // namespace tw
