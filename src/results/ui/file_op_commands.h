#pragma once
// The commands of a result list that act on files: delete, copy, move, compress, delete the
// contents of folders, remove from the list, open, open the containing folder, properties.
#include "framework/page_context.h"

namespace tw {

class CResultList;

// Runs the file command `id` on `list`; false when `id` is not one. Deletion by the program's
// own walk and compression run as long operations: they return once started.
bool RunFileCommand(CResultList& list, int id, const PageContext& context);

}  // namespace tw
