#pragma once
// What every pass of a search works with besides the record list.
#include "platform/file_system.h"
#include "search/row_sink.h"
#include "base/operation_progress.h"

namespace tw {

struct PassContext {
    IFileSystem& fileSystem;
    OperationProgress& progress;
    CRowSink& rows;

    bool Cancelled() const { return progress.CancelRequested(); }
};

}  // namespace tw
