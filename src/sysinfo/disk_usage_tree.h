#pragma once
// A whole analysed volume in memory, small enough for millions of entries: every file and
// folder is a 36-byte record linked to its parent, first child and next sibling by 32-bit
// indices, and the names live in one arena. Storage grows in blocks, so a growing tree never
// copies what it holds (no doubling peak).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using EntryIndex = std::uint32_t;
inline constexpr EntryIndex kNoEntry = 0xFFFFFFFFu;

enum DiskUsageFlag : std::uint8_t {
    kUsageLink = 0x01,        // junction, symbolic link or mount point: size 0, never entered
    kUsageUnreadable = 0x02,  // a folder that could not be listed: counts as empty
    kUsageOtherName = 0x04,   // another name of a file whose bytes count at an earlier name
    kUsageStoredSize = 0x08,  // compressed or not local: size on disk as the volume reports it
};

// One file or folder. The 64-bit figures are kept as halves so that the record needs no 8-byte
// alignment and stays at 36 bytes.
struct DiskUsageEntry {
    std::uint32_t sizeLow = 0;
    std::uint32_t sizeHigh = 0;
    std::uint32_t onDiskLow = 0;
    std::uint32_t onDiskHigh = 0;
    EntryIndex parent = kNoEntry;
    EntryIndex firstChild = kNoEntry;
    EntryIndex nextSibling = kNoEntry;
    std::uint32_t nameOffset = 0;
    std::uint16_t nameLength = 0;
    std::uint8_t attributes = 0;  // the low byte of the file attributes
    std::uint8_t flags = 0;       // DiskUsageFlag bits

    // Bytes of a file; of a folder, the bytes of all files anywhere below it.
    std::uint64_t Size() const { return (std::uint64_t{sizeHigh} << 32) | sizeLow; }
    // The space those bytes take on the volume.
    std::uint64_t SizeOnDisk() const { return (std::uint64_t{onDiskHigh} << 32) | onDiskLow; }
    // Bytes lost to rounding up to whole clusters: size on disk beyond the size, else 0.
    std::uint64_t Slack() const { return SizeOnDisk() > Size() ? SizeOnDisk() - Size() : 0; }
    void SetSize(std::uint64_t size) {
        sizeLow = static_cast<std::uint32_t>(size);
        sizeHigh = static_cast<std::uint32_t>(size >> 32);
    }
    void SetSizeOnDisk(std::uint64_t size) {
        onDiskLow = static_cast<std::uint32_t>(size);
        onDiskHigh = static_cast<std::uint32_t>(size >> 32);
    }
    // A folder that can be shown (links to folders are not).
    bool IsFolder() const { return (attributes & 0x10) != 0 && (flags & kUsageLink) == 0; }
};
static_assert(sizeof(DiskUsageEntry) == 36, "the record is part of the memory budget");

class DiskUsageTree {
  public:
    // The root is the analysed folder, named by its full path (without a trailing separator
    // unless it is a volume root such as "C:\" or "/").
    explicit DiskUsageTree(std::string_view rootPath);
    DiskUsageTree(DiskUsageTree&&) noexcept = default;
    DiskUsageTree& operator=(DiskUsageTree&&) noexcept = default;

    static constexpr EntryIndex Root() { return 0; }
    std::uint32_t Count() const { return count_; }
    // False once the tree holds as many entries as its indices can name.
    bool HasRoom() const { return count_ < kNoEntry - 1; }

    // Adds an entry to `parent`, right after its child `after`, or as its first child when
    // `after` is kNoEntry. Returns the new entry, or kNoEntry when the tree is full.
    EntryIndex Add(EntryIndex parent, std::string_view name, std::uint8_t attributes,
                   EntryIndex after = kNoEntry);

    const DiskUsageEntry& operator[](EntryIndex index) const {
        return entries_[index >> kEntryShift][index & kEntryMask];
    }
    DiskUsageEntry& At(EntryIndex index) {
        return entries_[index >> kEntryShift][index & kEntryMask];
    }
    std::string_view Name(EntryIndex index) const;
    // The full path: the root's path and the names down to the entry, with separators.
    std::string FullPath(EntryIndex index) const;
    std::uint32_t ChildCount(EntryIndex folder) const;

    template <typename Visit>
    void ForEachChild(EntryIndex folder, Visit&& visit) const {
        for (EntryIndex child = (*this)[folder].firstChild; child != kNoEntry;
             child = (*this)[child].nextSibling) {
            visit(child);
        }
    }

    // What the tree holds in memory, in bytes.
    std::size_t MemoryBytes() const;

    // The volume's capacity and cluster size, as the walk found them.
    std::uint64_t volumeBytes = 0;
    std::uint32_t clusterSize = 0;
    bool rootIsVolume = false;  // the root is the root folder of its volume
    // The walk stopped early (cancelled, or out of indices): the figures are partial.
    bool incomplete = false;

  private:
    static constexpr unsigned kEntryShift = 15;
    static constexpr std::uint32_t kEntryMask = (1u << kEntryShift) - 1;
    static constexpr unsigned kNameShift = 20;
    static constexpr std::uint32_t kNameBlock = 1u << kNameShift;

    std::uint32_t StoreName(std::string_view name);

    std::vector<std::unique_ptr<DiskUsageEntry[]>> entries_;
    std::vector<std::unique_ptr<char[]>> names_;
    std::uint32_t count_ = 0;
    std::uint64_t nameEnd_ = 0;  // where the next name goes in the arena
};

}  // namespace tw
