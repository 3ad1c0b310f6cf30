#pragma once
// The records of one search or find run, with the sorts the passes use. Records live in a vector
// and the sorts are stable O(n log n) sorts over index ranges; a pass that takes records out
// removes them in one linear sweep.
#include <cstddef>
#include <functional>
#include <vector>

#include "search/file_record.h"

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

class FileRecordList {
  public:
    void Append(FileRecord record) { records_.push_back(std::move(record)); }
    std::size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    void Clear() { records_.clear(); }

    FileRecord& operator[](std::size_t index) { return records_[index]; }
    const FileRecord& operator[](std::size_t index) const { return records_[index]; }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    // Sorts the whole list, or the inclusive range [first, last], ascending.
    void Sort(RecordOrder order);
    void Sort(RecordOrder order, std::size_t first, std::size_t last);

    // Removes the records whose flag is set, keeping the order of the rest.
    void RemoveFlagged(const std::vector<bool>& flagged);
    // Removes the records `remove` says yes to, keeping the order of the rest.
    void RemoveIf(const std::function<bool(const FileRecord&)>& remove);

  private:
    std::vector<FileRecord> records_;
};

// The name with extension: the part after the last separator.
std::string_view NameOf(std::string_view path);
// The extension with its full stop, or empty when the name has none.
std::string_view ExtensionOf(std::string_view path);

}  // namespace tw
