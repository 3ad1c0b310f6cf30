#pragma once
// The folders of this system that the cleanup tools never empty, nor anything above them.
#include "cleanup/cleanup_paths.h"

namespace tw {

// The Windows folder, the profiles folder and the user's profile, both Program Files folders
// and the folder the program runs from.
ProtectedFolders SystemProtectedFolders();

}  // namespace tw
