#pragma once
// The groups of folders whose contents the temporary-files page offers to delete: recent
// documents, browser history, browser cookies and the temporary folders.
#include <cstdint>
#include <string>
#include <vector>

#include "cleanup/cleanup_paths.h"
#include "base/operation_progress.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace tw {

struct TempGroup {
    std::string name;
    std::string description;
    std::vector<std::string> folders;  // existing folders, each listed once
    std::uint64_t size = 0;            // bytes of every file below them
};

inline constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kEnvironmentKey = "Environment";

// Reads the groups from the current user's shell folders, the TEMP and TMP variables and the
// user's environment key ("%SystemRoot%" expanded there). A folder that is refused by
// IsRefusedCleanupFolder, that does not exist, or that a group lists already (in any letter
// case) is left out; a group without folders is not given. Sizes are not measured here.
std::vector<TempGroup> ReadTempGroups(IRegistry& registry, IEnvironment& environment,
                                      IFileSystem& fileSystem,
                                      const ProtectedFolders& protectedFolders);

// The bytes of every file below `folder`, links neither entered nor counted; 0 when it cannot
// be listed. Stops early, with what it has, when cancel is requested.
std::uint64_t CleanupFolderSize(IFileSystem& fileSystem, const std::string& folder,
                                OperationProgress& progress);

// Fills every group's size.
void MeasureTempGroups(IFileSystem& fileSystem, std::vector<TempGroup>& groups,
                       OperationProgress& progress);

}  // namespace tw
