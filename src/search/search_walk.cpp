/*
 * Turns a folder tree into file records with an explicit stack of frames instead of recursion.
 * Each frame holds one folder's entries, read up front through CListingAhead. Files are recorded
 * as they are met. A folder's record, size totals and not-empty mark are settled only when its
 * frame is popped, and are then added to its parent. Volume figures (cluster size, compression)
 * are cached per volume key, so each volume is queried once however many roots lie on it. Cancel,
 * read through the optional progress, stops the loop, but the frames still open are unwound so the
 * totals stay consistent.
 */
#include "search/search_walk.h"

#include <array>
#include <cctype>
#include <vector>

#include "search/listing_ahead.h"
#include "search/search_folders.h"

namespace tw {

// Only the last three characters are compared, so "setup.Exe" matches through "EXE". "notes.txt"
// does not match, and neither does any path under three characters.
bool HasSystemFileEnding(std::string_view path) {
    static constexpr std::array<const char*, 18> kEndings = {
        "EXE", "DLL", "VXD", "OCX", "DAT", "COM", "BAT", "TLB", "CPL",
        "CPX", "INF", "NLS", "DRV", "MSC", "SYS", "CAT", "CAB", "MSI"};
    if (path.size() < 3) {
        return false;
    }
    std::string ending(path.substr(path.size() - 3));
    for (char& c : ending) {
        // The cast to unsigned char keeps toupper defined for bytes above 127, such as those of
        // UTF-8 names.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const char* known : kEndings) {
        if (ending == known) {
            return true;
        }
    }
    return false;
}

// Both a found and a failed query are stored. A volume whose figures cannot be read keeps a
// default VolumeInfo and is not asked again. The returned reference stays valid when later volumes
// are added, because std::map does not move its nodes.
const VolumeInfo& CFolderWalker::VolumeOf(const std::string& folder) {
    const std::string key = fileSystem_.VolumeKey(folder);
    auto found = volumes_.find(key);
    if (found == volumes_.end()) {
        VolumeInfo info;
        ++volumeQueries_;
        if (!fileSystem_.GetVolumeInfo(folder, info)) {
            info = VolumeInfo{};
        }
        found = volumes_.emplace(key, info).first;
    }
    return found->second;
}

std::uint64_t CFolderWalker::WalkForSearch(const std::string& folder, std::string_view pattern,
                                           std::uint64_t& totalSize, std::uint64_t& totalSizeOnDisk,
                                           FileRecordList* list) {
    return Walk(Mode::kSearch, folder, pattern, totalSize, totalSizeOnDisk, list);
}

void CFolderWalker::WalkForFind(const std::string& folder, std::string_view pattern,
                                FileRecordList& list, std::uint64_t& totalSize,
                                std::uint64_t& totalSizeOnDisk) {
    Walk(Mode::kFind, folder, pattern, totalSize, totalSizeOnDisk, &list);
}

namespace {

// Names starting with "." are never listed; links are never followed, so nothing is reached
// twice and deleting a result can never reach through a link.
bool Skipped(const DirEntry& entry) {
    // The bitwise and yields a non-zero int for a reparse point, and it converts to true.
    return entry.name.empty() || entry.name[0] == '.' || (entry.attributes & kAttrReparsePoint);
}

// A folder the walk goes into.
bool Entered(const DirEntry& entry) {
    return !Skipped(entry) && (entry.attributes & kAttrDirectory);
}

// One folder being walked. Its entries are listed up front, so only one listing is open at a
// time however deep the tree goes, and the loop below needs no recursion.
struct Frame {
    std::string folder;  // ends in a separator
    std::vector<DirEntry> entries;
    std::size_t next = 0;
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    bool records = true;  // its contents get records
    bool notEmpty = false;
    std::uint32_t listFolder = FileRecordList::kNoFolder;  // in the list's folder table
    DirEntry self;  // the folder's own entry in its parent's listing
};

}  // namespace

// When `list` is null, no records are made, but files are still counted and sizes still summed.
// The totals are added to `totalSize` and `totalSizeOnDisk`, never assigned, so a caller can sum
// several walks.
std::uint64_t CFolderWalker::Walk(Mode mode, const std::string& folder, std::string_view pattern,
                                  std::uint64_t& totalSize, std::uint64_t& totalSizeOnDisk,
                                  FileRecordList* list) {
    const VolumeInfo volume = VolumeOf(folder);
    std::uint64_t count = 0;
    bool stop = false;

    std::vector<Frame> stack;
    // CListingAhead is given Entered, the same test as the loop's own skip-then-directory check
    // for the folders it goes into.
    CListingAhead listings(fileSystem_, std::string(pattern), Entered);
    const auto open = [&](Frame frame) {
        if (progress_ && mode == Mode::kSearch) {
            progress_->SetLine2(frame.folder);
        }
        FolderListing listing = listings.Take(frame.folder);
        frame.entries = std::move(listing.entries);
        // What could not be listed may hold anything.
        frame.notEmpty = listing.error != 0;
        stack.push_back(std::move(frame));
    };
    Frame root;
    root.folder = WithTrailingSeparator(folder);
    // The root itself never gets a folder record. When the stack empties, the loop breaks before
    // the record step.
    root.records = list != nullptr;
    if (list) {
        root.listFolder = list->AddRootFolder(root.folder);
    }
    open(std::move(root));

    while (!stack.empty()) {
        Frame& top = stack.back();
        // Once `stop` is set, every remaining frame takes this branch. Each one is popped, folds
        // its partial totals into its parent and still gets its folder record, so a cancelled walk
        // leaves consistent totals.
        if (stop || top.next == top.entries.size()) {
            Frame done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                totalSize += done.size;
                totalSizeOnDisk += done.sizeOnDisk;
                break;
            }
            Frame& parent = stack.back();
            if (done.records && list) {
                CompactRecord record;
                // The record keeps only the low byte of the attributes, which is all its field can
                // hold.
                record.attributes = static_cast<std::uint8_t>(done.self.attributes & 0xFF);
                record.size = done.size;
                record.sizeOnDisk = done.sizeOnDisk;
                record.creation = done.self.times.creation;
                record.lastAccess = done.self.times.lastAccess;
                record.lastWrite = done.self.times.lastWrite;
                record.flags = done.notEmpty ? CompactRecord::kNotEmpty : 0;
                list->AppendFolder(done.listFolder, record);
            }
            // For example, a folder holding a 100-byte file and an empty subfolder ends with size
            // 100. Its parent gains those 100 bytes and its not-empty mark, while the empty
            // subfolder leaves the mark unchanged.
            parent.size += done.size;
            parent.sizeOnDisk += done.sizeOnDisk;
            parent.notEmpty = parent.notEmpty || done.notEmpty;
            // Cancel is also checked after each folder finishes, not only after each entry.
            stop = stop || Cancelled();
            continue;
        }

        const DirEntry entry = top.entries[top.next++];
        if (Skipped(entry)) {
            // A skipped entry is never recorded, but its folder is no longer empty, so deleting
            // that folder can never take it along.
            top.notEmpty = true;
            stop = Cancelled();
            continue;
        }
        const std::string path = top.folder + entry.name;
        if (entry.attributes & kAttrDirectory) {
            Frame child;
            child.folder = path + kPathSeparator;
            child.self = entry;
            const bool hiddenOrSystem = (entry.attributes & (kAttrHidden | kAttrSystem)) != 0;
            // In search mode, a hidden or system folder and everything below it get no records.
            // Files below it are still counted, and their sizes still reach the totals.
            child.records = top.records && (mode == Mode::kFind || !hiddenOrSystem);
            // A folder the user is never shown makes its parent non-empty, even when empty.
            top.notEmpty = top.notEmpty || (mode == Mode::kSearch && hiddenOrSystem);
            if (child.records && list) {
                child.listFolder = list->AddFolder(top.listFolder, entry.name);
            }
            // `top` is not used after this push: push_back may move the frames and leave that
            // reference dangling.
            open(std::move(child));
            continue;  // the entry is finished when its frame is
        }

        const bool notLocal = (entry.attributes & kAttrContentNotLocal) != 0;
        std::uint64_t onDisk = SizeOnDisk(entry.size, volume.clusterSize);
        bool compressed = false;
        // The compressed size is asked for only on a volume that supports compression, for a
        // local, non-empty file. If that query fails, the uncompressed figure stands and no
        // compressed mark is set.
        if (volume.supportsCompression && !notLocal && entry.size > 0 &&
            fileSystem_.IsCompressed(path)) {
            std::uint64_t stored = 0;
            if (fileSystem_.GetCompressedSize(path, stored)) {
                compressed = true;
                onDisk = SizeOnDisk(stored, volume.clusterSize);
            }
        }
        // Safe mode applies to the search walk only, and catches both a system attribute and a
        // system file ending.
        const bool heldBack = mode == Mode::kSearch && safeMode_ &&
                              ((entry.attributes & kAttrSystem) != 0 || HasSystemFileEnding(path));
        if (!heldBack) {
            if (top.records && list) {
                CompactRecord record;
                record.attributes = static_cast<std::uint8_t>(entry.attributes & 0xFF);
                record.size = entry.size;
                record.sizeOnDisk = onDisk;
                record.creation = entry.times.creation;
                record.lastAccess = entry.times.lastAccess;
                record.lastWrite = entry.times.lastWrite;
                // The compressed mark is set only in search mode. A file with more than one link
                // is marked as sharing its file.
                record.flags = static_cast<std::uint8_t>(
                    ((compressed && mode == Mode::kSearch) ? CompactRecord::kCompressed : 0) |
                    (notLocal ? CompactRecord::kContentNotLocal : 0) |
                    (entry.linkCount > 1 ? CompactRecord::kSharesItsFile : 0));
                list->Append(top.listFolder, entry.name, record, entry.identity);
            }
            ++count;
        }
        // A held-back file is neither recorded nor counted, but its size still reaches its folder
        // and the totals, and it keeps its folder from being empty.
        top.size += entry.size;
        top.sizeOnDisk += onDisk;
        top.notEmpty = true;  // a file of any size, shown or not
        stop = Cancelled();
    }
    return count;
}

}  // namespace tw
