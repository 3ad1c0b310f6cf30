#pragma once
// Compression of a list's checked rows on a worker thread, with the shared progress window.
// The worker hands every compressed row to the window thread, which changes the list.
#include <vector>

#include "results/operations/compress_rows.h"
#include "results/ui/file_op_commands.h"

namespace tw {

// Starts the work and returns at once; false when it could not start.
bool StartCompression(CResultList& list, const FileOpContext& context,
                      std::vector<CheckedRow> targets);

}  // namespace tw
