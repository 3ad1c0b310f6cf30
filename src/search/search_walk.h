#pragma once
// The two walks that turn a folder tree into records: the main search's walk (safe mode, folder
// totals, compressed marks) and the find page's walk (every folder and file).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/size_on_disk.h"
#include "platform/file_system.h"
#include "search/file_record_list.h"
#include "base/operation_progress.h"

namespace tw {

// True for the names safe mode holds back: the last three characters, upper-cased, are one of
// the system file kinds (EXE, DLL, SYS, ...), with or without a full stop before them.
bool HasSystemFileEnding(std::string_view path);

class CFolderWalker {
  public:
    // `progress` may be null; when given, the walk shows each folder on its second line and stops
    // after the entry it is on when cancel is requested.
    CFolderWalker(IFileSystem& fileSystem, OperationProgress* progress)
        : fileSystem_(fileSystem), progress_(progress) {}

    void SetSafeMode(bool on) { safeMode_ = on; }

    // Walks `folder` (ending in a separator). Files count and get records; folders get a record
    // after their contents, except hidden or system folders, whose contents count but get no
    // records. Names starting with "." and links are left out entirely. In safe mode system
    // files get no record and do not count, but their sizes reach the totals. `list` may be
    // null. Returns the number of files counted.
    std::uint64_t WalkForSearch(const std::string& folder, std::string_view pattern,
                                std::uint64_t& totalSize, std::uint64_t& totalSizeOnDisk,
                                FileRecordList* list);

    // Every folder and file below `folder` gets a record (no safe mode, no compressed mark).
    void WalkForFind(const std::string& folder, std::string_view pattern, FileRecordList& list,
                     std::uint64_t& totalSize, std::uint64_t& totalSizeOnDisk);

    // How many times the volume figures were asked for (each volume once).
    std::size_t VolumeQueries() const { return volumeQueries_; }

  private:
    enum class Mode { kSearch, kFind };
    std::uint64_t Walk(Mode mode, const std::string& folder, std::string_view pattern,
                       std::uint64_t& totalSize, std::uint64_t& totalSizeOnDisk,
                       FileRecordList* list);
    const VolumeInfo& VolumeOf(const std::string& folder);
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    IFileSystem& fileSystem_;
    OperationProgress* progress_;
    bool safeMode_ = true;
    std::map<std::string, VolumeInfo> volumes_;
    std::size_t volumeQueries_ = 0;
};

}  // namespace tw
