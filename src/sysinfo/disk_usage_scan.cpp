/*
 * Reads a folder tree once into a DiskUsageTree. ScanDiskUsage trims and normalises the root path,
 * then CUsageWalk lists each folder and adds its children in listing order, with the files' own
 * figures. Subfolders are visited depth first from an explicit stack of Frame records, and their
 * totals are added to the parent when they are popped, so folder figures build up from the bottom.
 * Cancellation and a full tree both set stop_, which unwinds the stack while still passing up
 * partial totals.
 */
#include "sysinfo/disk_usage_scan.h"

#include <unordered_set>
#include <vector>

#include "search/search_walk.h"

namespace tw {
namespace {

// Mixes the file index and the volume into one hash so that equal indices on different volumes
// spread apart.
struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.index * 0x9E3779B97F4A7C15ULL ^ identity.volume);
    }
};
struct IdentityEqual {
    bool operator()(const FileIdentity& a, const FileIdentity& b) const {
        return a.volume == b.volume && a.index == b.index;
    }
};

// On Windows a volume root is a drive letter, a colon and a separator, such as "C:\".
bool IsVolumeRoot(const std::string& path) {
#ifdef _WIN32
    return path.size() == 3 && path[1] == ':' && path[2] == kPathSeparator;
#else
    return path == "/";
#endif
}

// One folder on the way down: where to go on among its children, and how long its path is.
struct Frame {
    // The folder whose children this frame goes through.
    EntryIndex folder;
    // The next sibling to look at for a subfolder, or kNoEntry once all are seen.
    EntryIndex next;
    // The length of path_ for this folder, so that a child's name can replace the previous
    // child's.
    std::size_t pathLength;
};

class CUsageWalk {
  public:
    CUsageWalk(IFileSystem& files, OperationProgress* progress, DiskUsageTree& tree)
        : files_(files), progress_(progress), tree_(tree) {}

    // The volume's cluster size must be known before any file is listed, because FileFigures
    // rounds with it; when the query fails it stays 0.
    void Run(std::string folder) {
        VolumeInfo volume;
        if (files_.GetVolumeInfo(folder, volume)) {
            tree_.clusterSize = volume.clusterSize;
            tree_.volumeBytes = volume.totalBytes;
        }
        path_ = std::move(folder);
        ListFolder(DiskUsageTree::Root());
        std::vector<Frame> stack{{DiskUsageTree::Root(), tree_[0].firstChild, path_.size()}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            EntryIndex child = top.next;
            // Files were already counted by ListFolder, so only folders need a frame.
            while (child != kNoEntry && !tree_[child].IsFolder()) {
                child = tree_[child].nextSibling;
            }
            // A finished or stopped folder is complete, or as complete as it gets, so its totals
            // go to the parent folder below it on the stack.
            if (stop_ || child == kNoEntry) {
                const EntryIndex done = top.folder;
                stack.pop_back();
                if (!stack.empty()) {
                    AddFigures(stack.back().folder, tree_[done]);
                }
                continue;
            }
            // The cursor moves on before the descent, so that the walk continues after this child
            // when its frame is popped.
            top.next = tree_[child].nextSibling;
            // Cuts path_ back to this folder's own path before appending the child's name and a
            // separator.
            path_.resize(top.pathLength);
            path_ += tree_.Name(child);
            path_ += kPathSeparator;
            ListFolder(child);
            stack.push_back({child, tree_[child].firstChild, path_.size()});
        }
        // Keeps an incomplete mark that the tree set itself when it ran out of room.
        tree_.incomplete = tree_.incomplete || stop_;
    }

  private:
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    void AddFigures(EntryIndex folder, const DiskUsageEntry& from) {
        DiskUsageEntry& to = tree_.At(folder);
        to.SetSize(to.Size() + from.Size());
        to.SetSizeOnDisk(to.SizeOnDisk() + from.SizeOnDisk());
    }

    // Adds the entries of the folder at path_ as its children, with the files' figures.
    void ListFolder(EntryIndex folder) {
        if (Cancelled()) {
            stop_ = true;
            return;
        }
        if (progress_) {
            progress_->SetLine2(path_);
        }
        std::uint64_t size = 0;
        std::uint64_t onDisk = 0;
        // Each child goes in after the previous one; without this, Add would place each one first
        // and reverse the listing.
        EntryIndex last = kNoEntry;  // children keep the order of the listing
        const int error = files_.List(path_, "*", [&](const DirEntry& entry) {
            if (Cancelled()) {
                stop_ = true;
                return false;
            }
            if (entry.name.empty() || entry.name == "." || entry.name == "..") {
                return true;
            }
            const EntryIndex index = tree_.Add(
                folder, entry.name, static_cast<std::uint8_t>(entry.attributes & 0xFF), last);
            if (index == kNoEntry) {
                stop_ = true;
                return false;
            }
            last = index;
            DiskUsageEntry& added = tree_.At(index);
            // A link gets no figures and, with kUsageLink set, is never a folder for IsFolder, so
            // the walk never enters it.
            if (entry.attributes & kAttrReparsePoint) {
                added.flags |= kUsageLink;
            } else if (!(entry.attributes & kAttrDirectory)) {
                FileFigures(entry, added);
                size += added.Size();
                onDisk += added.SizeOnDisk();
            }
            return true;
        });
        // The listed sums add to what the folder holds; its subfolders' totals arrive later
        // through AddFigures.
        DiskUsageEntry& listed = tree_.At(folder);
        if (error != 0) {
            listed.flags |= kUsageUnreadable;
        }
        listed.SetSize(listed.Size() + size);
        listed.SetSizeOnDisk(listed.SizeOnDisk() + onDisk);
    }

    void FileFigures(const DirEntry& entry, DiskUsageEntry& file) {
        // Only files with several names and a known identity are tracked; insert fails for an
        // identity already seen, so the later name stays at 0 bytes.
        if (entry.linkCount > 1 && entry.identity.Known() &&
            !counted_.insert(entry.identity).second) {
            file.flags |= kUsageOtherName;
            return;
        }
        file.SetSize(entry.size);
        // Starts from the size rounded to whole clusters; a stored size can replace it below.
        std::uint64_t onDisk = SizeOnDisk(entry.size, tree_.clusterSize);
        // Only the attributes from the listing decide; the file itself is never opened.
        if (entry.size > 0 && (entry.attributes & (kAttrCompressed | kAttrContentNotLocal))) {
            std::uint64_t stored = 0;
            // When the stored size cannot be read, the rounded size stays.
            if (files_.GetCompressedSize(path_ + entry.name, stored)) {
                onDisk = SizeOnDisk(stored, tree_.clusterSize);
                file.flags |= kUsageStoredSize;
            }
        }
        file.SetSizeOnDisk(onDisk);
    }

    IFileSystem& files_;
    OperationProgress* progress_;
    DiskUsageTree& tree_;
    std::string path_;  // the folder being listed, ending in a separator
    std::unordered_set<FileIdentity, IdentityHash, IdentityEqual> counted_;
    bool stop_ = false;
};

}  // namespace

DiskUsageTree ScanDiskUsage(IFileSystem& files, const std::string& folder,
                            OperationProgress* progress) {
    // Strips trailing separators except from a volume root or a one-character path, so "C:\Data\\"
    // becomes "C:\Data" while "C:\" and "/" stay.
    std::string root = folder;
    while (root.size() > 1 && root.back() == kPathSeparator && !IsVolumeRoot(root)) {
        root.pop_back();
    }
    DiskUsageTree tree(root);
    tree.rootIsVolume = IsVolumeRoot(root);
    // path_ must end in a separator, since each child name is appended to it directly.
    if (root.empty() || root.back() != kPathSeparator) {
        root += kPathSeparator;
    }
    CUsageWalk(files, progress, tree).Run(std::move(root));
    return tree;
}

}  // namespace tw
