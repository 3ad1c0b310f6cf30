#pragma once
// The records of one search or find run, with the sorts the passes use. A record keeps its name
// in the list's name store and its folder as an index into the list's folder table, so a million
// records take 56 bytes each plus their names; full paths are built only when a pass needs one,
// a file is opened or a row is reported. Records lie in fixed blocks, the sorts are stable
// O(n log n) sorts over index ranges, and a pass that takes records out removes them in one
// linear sweep.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/block_vector.h"
#include "search/file_record.h"
#include "search/name_store.h"

namespace tw {

enum class RecordOrder {
    kSize,
    kChecksum,
    kExtension,  // extension with its full stop, without regard to case; none sorts first
    kName,       // name with extension, without regard to case
    kPath,       // without regard to case
    kFoldersFirst,
    kLastAccess,
    kLastWrite,
    kCreation,
};

// A record as the list keeps it.
struct CompactRecord {
    enum Flag : std::uint8_t {
        kCompressed = 0x01,
        kContentNotLocal = 0x02,  // offline or in the cloud: reading it would recall it
        kNotEmpty = 0x04,         // a folder with anything below it but empty folders
        kSharesItsFile = 0x08,    // the file has other names: its identity is kept aside
    };

    std::uint64_t size = 0;        // for a folder: everything counted below it
    std::uint64_t sizeOnDisk = 0;  // whole clusters; for a folder: the total below it
    FileTime lastAccess = 0;
    FileTime lastWrite = 0;
    FileTime creation = 0;
    std::uint32_t name = 0;       // in the list's name store
    std::uint32_t folder = 0;     // the folder holding it, in the list's folder table
    std::uint32_t checksum = 0;   // group key once a duplicate pass has set it; 0 = none
    std::uint8_t attributes = 0;  // low byte of the file attributes
    std::uint8_t flags = 0;

    bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
    bool Has(Flag flag) const { return (flags & flag) != 0; }
};

class FileRecordList {
  public:
    static constexpr std::uint32_t kNoFolder = 0xFFFFFFFFu;

    // A searched folder; `prefix` is its path with a trailing separator.
    std::uint32_t AddRootFolder(std::string_view prefix);
    // A folder named `name` inside `parent`.
    std::uint32_t AddFolder(std::uint32_t parent, std::string_view name);
    // A record named `name` in `folder`, with the numbers and flags of `fields`. `identity` is
    // kept when the file has other names too (kSharesItsFile); then a comparison knows them apart
    // without opening them.
    void Append(std::uint32_t folder, std::string_view name, CompactRecord fields,
                const FileIdentity& identity = {});
    // The record of a folder added with AddFolder.
    void AppendFolder(std::uint32_t folder, CompactRecord fields);
    // A record given with its full path.
    void Append(const FileRecord& record);

    std::size_t Count() const { return records_.Size(); }
    bool Empty() const { return records_.Size() == 0; }
    void Clear();

    CompactRecord& At(std::size_t index) { return records_[index]; }
    const CompactRecord& At(std::size_t index) const { return records_[index]; }
    std::string_view NameOf(std::size_t index) const { return names_.Get(records_[index].name); }
    // The extension of the name with its full stop, or empty.
    std::string_view ExtensionOf(std::size_t index) const;
    std::string PathOf(std::size_t index) const;
    // Which file the record names, when the walk told and the file has other names; else unknown.
    FileIdentity IdentityOf(std::size_t index) const;
    // The record with its full path, as found rows carry it.
    FileRecord RecordAt(std::size_t index) const;
    FileRecord operator[](std::size_t index) const { return RecordAt(index); }

    // Walks the records as FileRecord values.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FileRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = FileRecord;
        Iterator(const FileRecordList* list, std::size_t index) : list_(list), index_(index) {}
        FileRecord operator*() const { return list_->RecordAt(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

      private:
        const FileRecordList* list_;
        std::size_t index_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, Count()); }

    // Sorts the whole list, or the inclusive range [first, last], ascending.
    void Sort(RecordOrder order);
    void Sort(RecordOrder order, std::size_t first, std::size_t last);

    // Removes the records whose flag is set, keeping the order of the rest.
    void RemoveFlagged(const std::vector<bool>& flagged);
    // Removes the records `remove` says yes to (given their index), keeping the order of the rest.
    void RemoveIf(const std::function<bool(std::size_t)>& remove);

  private:
    struct Folder {
        std::uint32_t parent = kNoFolder;  // kNoFolder: a searched folder, named by its prefix
        std::uint32_t name = 0;
    };

    // The folder's path with a trailing separator; the last one built is kept.
    const std::string& FolderPrefix(std::uint32_t folder) const;
    static std::uint64_t NameKey(const CompactRecord& record) {
        return (static_cast<std::uint64_t>(record.folder) << 32) | record.name;
    }

    CBlockVector<CompactRecord> records_;
    CBlockVector<Folder, 13> folders_;  // 64 KB blocks
    CNameStore names_;
    std::unordered_map<std::uint64_t, FileIdentity> sharedIdentities_;  // by NameKey
    std::unordered_map<std::string, std::uint32_t> foldersByPrefix_;    // of Append(FileRecord)
    mutable std::uint32_t prefixFolder_ = kNoFolder;
    mutable std::string prefix_;
};

static_assert(sizeof(CompactRecord) == 56);

// The name with extension: the part after the last separator.
std::string_view NameOf(std::string_view path);
// The extension with its full stop, or empty when the name has none.
std::string_view ExtensionOf(std::string_view path);

}  // namespace tw
