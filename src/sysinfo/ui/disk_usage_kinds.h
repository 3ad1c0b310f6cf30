#pragma once
// Type names and small icons of the shell for the rows of the disk-usage list: one request per
// extension (and one for all folders), one per file only for the kinds that carry their own
// icon, and those only when such a row is painted.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sysinfo/disk_usage_tree.h"

namespace tw {

class CUsageKinds {
  public:
    // The shell's type name of an entry's kind; empty when the shell has none.
    std::string_view TypeName(const DiskUsageTree& tree, EntryIndex entry);
    // The index of the entry's icon in the system's small image list, -1 when unknown.
    int Icon(const DiskUsageTree& tree, EntryIndex entry);
    // The icon of a folder itself (the ".." row shows the shown folder's).
    int FolderIcon(const std::string& path);
    // A new analysis: the per-file icons belong to the old tree.
    void ForgetFiles() { ownIcons_.clear(); }

  private:
    struct Kind {
        std::string typeName;
        int icon = -1;
    };
    const Kind& KindOf(const DiskUsageTree& tree, EntryIndex entry);

    std::unordered_map<std::string, Kind> byExtension_;  // lower-case, "\x01" for folders
    std::unordered_map<EntryIndex, int> ownIcons_;
    std::unordered_map<std::string, int> folderIcons_;
    std::string key_;
};

}  // namespace tw
