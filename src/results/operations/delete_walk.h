#pragma once
// The program's own deletion of a batch of files and folders, without the recycle bin. It never
// follows a link: a junction or symbolic link is removed as a link, and what it points to stays.
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace tw {

// What the walk reports to its window, and where it learns about Cancel.
class IDeleteWalkObserver {
  public:
    virtual ~IDeleteWalkObserver() = default;
    virtual void ShowPath(const std::string& path) = 0;
    // Lets the window breathe; true when the user asked to stop.
    virtual bool CancelRequested() = 0;
    // One source is done.
    virtual void Stepped() = 0;
};

enum class DeleteWalkEnd { kFinished, kCancelled };

// Deletes every source in order. A file that cannot be deleted ends the work on its source
// (what comes after it stays) and the walk goes on with the next source; folders that are not
// empty stay; sources that no longer exist are passed over.
DeleteWalkEnd RunDeleteWalk(const std::vector<std::string>& sources, IFileSystem& files,
                            IFileOperations& operations, IDeleteWalkObserver& observer);

}  // namespace tw
