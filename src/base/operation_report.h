#pragma once
// The one interface a long task reports through, on its worker thread: the progress it writes and
// the cancel flag it reads (one model, which the window polls), and the pieces of its result it
// gives away as it goes. The receiver owns a piece from the moment it is handed over; handing
// over never blocks and never waits for the thread that shows the task.
#include "base/operation_progress.h"

namespace tw {

template <typename Piece>
class IOperationReport {
  public:
    virtual ~IOperationReport() = default;
    virtual OperationProgress& Progress() = 0;
    virtual void HandOver(Piece&& piece) = 0;

    bool Cancelled() { return Progress().CancelRequested(); }
};

// The piece of a task that hands nothing over before it ends.
struct NoPieces {};

}  // namespace tw
