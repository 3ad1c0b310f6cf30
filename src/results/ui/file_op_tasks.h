#pragma once
// The file commands' long work, run behind the one progress window: compression of rows and the
// program's own deletion. Each returns once the work has started (false when it could not).
#include <functional>
#include <string>
#include <vector>

#include "framework/page_context.h"
#include "results/operations/compress_rows.h"

namespace tw {

class CResultList;

// Compresses `targets`; each compressed row of `list` turns blue and takes its new size on disk.
bool StartCompression(CResultList& list, const PageContext& context,
                      std::vector<CheckedRow> targets);

// Deletes `sources` by the program's own walk; `after` runs on the user-interface thread once
// the work has ended, with false when it was cancelled (or could not start).
bool StartDeleteWalk(std::vector<std::string> sources, const PageContext& context,
                     std::function<void(bool finished)> after);

}  // namespace tw
