/*
 * Stores the tree in fixed-size blocks: entries in arrays of 32768 records found by splitting the
 * index, and names in 1 MiB character blocks addressed by a 32-bit arena offset. Add stores a name
 * through StoreName and links the new record into its parent's child list, and Name, FullPath and
 * the child walks read the links back.
 */
#include "sysinfo/disk_usage_tree.h"

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"

namespace tw {
namespace {

// Names longer than a file system allows are cut; no listing gives one.
constexpr std::size_t kLongestName = 0xFFFF;

}  // namespace

DiskUsageTree::DiskUsageTree(std::string_view rootPath) {
    // 0x10 is the bit IsFolder tests, so the root is always a folder.
    Add(kNoEntry, rootPath, 0x10);
}

std::uint32_t DiskUsageTree::StoreName(std::string_view name) {
    // A name never straddles two blocks: what is left of a block too small for it stays unused.
    const std::uint64_t within = nameEnd_ & (kNameBlock - 1);
    if (within + name.size() > kNameBlock) {
        nameEnd_ += kNameBlock - within;
    }
    // A new block is needed only when the offset has moved into a block that does not exist yet.
    if ((nameEnd_ >> kNameShift) >= names_.size()) {
        // Pages of the block that no name reaches are never touched.
        names_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlock));
    }
    const auto offset = static_cast<std::uint32_t>(nameEnd_);
    std::memcpy(names_[offset >> kNameShift].get() + (offset & (kNameBlock - 1)), name.data(),
                name.size());
    nameEnd_ += name.size();
    return offset;
}

EntryIndex DiskUsageTree::Add(EntryIndex parent, std::string_view name, std::uint8_t attributes,
                              EntryIndex after) {
    // Keeping nameEnd_ at least a whole block below 2^32 means any name, even after a skip to the
    // next block, still ends at an offset that fits the 32-bit nameOffset.
    if (!HasRoom() || nameEnd_ + kNameBlock >= (std::uint64_t{1} << 32)) {
        incomplete = true;
        return kNoEntry;
    }
    // Cut to 65535 bytes so that the length fits the 16-bit nameLength.
    name = name.substr(0, kLongestName);
    const EntryIndex index = count_;
    // Indices are handed out in order, so an index that is a multiple of 32768 is the first of a
    // new block.
    if ((index & kEntryMask) == 0) {
        entries_.push_back(std::make_unique<DiskUsageEntry[]>(kEntryMask + 1));
    }
    DiskUsageEntry& entry = At(index);
    entry = DiskUsageEntry{};
    entry.nameOffset = StoreName(name);
    entry.nameLength = static_cast<std::uint16_t>(name.size());
    entry.attributes = attributes;
    entry.parent = parent;
    // Splices in after `after`; without it the entry becomes the parent's first child, and the
    // root has neither.
    if (after != kNoEntry) {
        DiskUsageEntry& previous = At(after);
        entry.nextSibling = previous.nextSibling;
        previous.nextSibling = index;
    } else if (parent != kNoEntry) {
        DiskUsageEntry& folder = At(parent);
        entry.nextSibling = folder.firstChild;
        folder.firstChild = index;
    }
    ++count_;
    return index;
}

std::string_view DiskUsageTree::Name(EntryIndex index) const {
    const DiskUsageEntry& entry = (*this)[index];
    const char* block = names_[entry.nameOffset >> kNameShift].get();
    return {block + (entry.nameOffset & (kNameBlock - 1)), entry.nameLength};
}

std::string DiskUsageTree::FullPath(EntryIndex index) const {
    std::vector<EntryIndex> chain;
    // Collects the entry and its ancestors up to the root, which has no parent.
    for (EntryIndex at = index; at != kNoEntry; at = (*this)[at].parent) {
        chain.push_back(at);
    }
    std::string path;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        // No separator is added after a root that already ends in one, such as "C:\".
        if (!path.empty() && path.back() != kPathSeparator) {
            path += kPathSeparator;
        }
        path += Name(*at);
    }
    return path;
}

std::uint32_t DiskUsageTree::ChildCount(EntryIndex folder) const {
    std::uint32_t count = 0;
    ForEachChild(folder, [&count](EntryIndex) { ++count; });
    return count;
}

// Counts every allocated block in full, used or not, plus the pointer slots of both vectors.
std::size_t DiskUsageTree::MemoryBytes() const {
    return entries_.size() * (kEntryMask + 1) * sizeof(DiskUsageEntry) +
           names_.size() * kNameBlock + (entries_.capacity() + names_.capacity()) * sizeof(void*);
}

}  // namespace tw
