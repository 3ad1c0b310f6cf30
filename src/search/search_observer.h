#pragma once
// How a search talks to whoever shows it. The worker calls these on its own thread: a window
// side forwards them to its thread (an owned batch in a posted message) and never blocks here.
#include "search/found_row.h"
#include "base/operation_progress.h"

namespace tw {

class ISearchObserver {
  public:
    virtual ~ISearchObserver() = default;
    // The progress the worker writes and the cancel flag it reads.
    virtual OperationProgress& Progress() = 0;
    // A pass starts; its result list is the one to bring forward.
    virtual void OnPassStarted(ResultListKind /*list*/) {}
    // Found rows, in list order; the receiver owns them from now on.
    virtual void OnRows(FoundRowBatch&& rows) = 0;
};

}  // namespace tw
