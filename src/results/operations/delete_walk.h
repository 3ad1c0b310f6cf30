#pragma once
// The program's own deletion of a batch of files and folders, without the recycle bin. It never
// follows a link: a junction or symbolic link is removed as a link, and what it points to stays.
#include <string>
#include <vector>

#include "base/operation_progress.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace tw {

enum class DeleteWalkEnd { kFinished, kCancelled };

// Deletes every source in order. A file that cannot be deleted ends the work on its source
// (what comes after it stays) and the walk goes on with the next source; folders that are not
// empty stay; sources that no longer exist are passed over. The path in work is the progress's
// second line and each source one step; a cancel stops after the entry in hand.
DeleteWalkEnd RunDeleteWalk(const std::vector<std::string>& sources, IFileSystem& files,
                            IFileOperations& operations, OperationProgress& progress);

}  // namespace tw
