#pragma once
// The commands of a result list that act on files: delete, copy, move, compress, delete the
// contents of folders, remove from the list, open, open the containing folder, properties.
#include <functional>
#include <string>
#include <vector>

#include "framework/page_context.h"

namespace tw {

class CResultList;

// Deletes `paths` as the result lists delete: through the shell (to the recycle bin or not) or
// by the program's own walk after one question, as the settings say; the walk runs as a long
// operation. `after` runs on the user-interface thread once the deletion has ended: with false
// when the user said No, the shell gave up or the walk was cancelled. An empty list goes ahead
// at once.
void DeletePaths(const std::vector<std::string>& paths, const PageContext& context,
                 std::function<void(bool wentAhead)> after);

// Runs the file command `id` on `list`; false when `id` is not one. Deletion by the program's
// own walk and compression run as long operations: they return once started.
bool RunFileCommand(CResultList& list, int id, const PageContext& context);

}  // namespace tw
