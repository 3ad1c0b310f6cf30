/*
 * Keeps search records compactly and sorts, filters and rebuilds them on demand. Each record
 * stores a name index into the name store and a folder index into a folder table whose entries
 * point to their parent, so FolderPrefix builds full paths by walking that chain and caches the
 * prefix it built last. Sorts compute one key per record in the range, stable-sort small index
 * entries, then move the records into place with an in-place cycle permutation. Removal compacts
 * the list in one forward pass, and Append(FileRecord) maps each distinct directory prefix to its
 * own root folder.
 */
#include "search/file_record_list.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

// Scans back from the end to just past the last backslash or slash; with no separator the whole
// path is the name, and a path ending in a separator gives an empty name.
std::string_view NameOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') {
        --start;
    }
    return path.substr(start);
}

// Only the name part is searched, so a dot in a folder name never counts; "a.tar.gz" gives ".gz"
// and ".profile" gives the whole name.
std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = NameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

namespace {

// Puts the records of [first, first + order.size()) in the order of `order` (positions in that
// range), following the permutation's cycles: each record moves once, with one spare.
void Permute(CBlockVector<CompactRecord>& records, std::size_t first,
             std::vector<std::uint32_t>& order) {
    // Marks slots already filled, so each cycle is moved once and a record already in place is
    // skipped.
    constexpr std::uint32_t kPlaced = 0xFFFFFFFFu;
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == kPlaced || order[start] == start) {
            continue;
        }
        // order[i] is the current position of the record that belongs at i; e.g. order {2,0,1}:
        // slot 0 takes record 2, slot 2 takes record 1, and the spare (old record 0) ends in slot
        // 1, giving records 2, 0, 1.
        const CompactRecord spare = records[first + start];
        std::uint32_t hole = start;
        while (order[hole] != start) {
            const std::uint32_t from = order[hole];
            records[first + hole] = records[first + from];
            order[hole] = kPlaced;
            hole = from;
        }
        records[first + hole] = spare;
        order[hole] = kPlaced;
    }
}

// True when the sort left every record where it was, letting the callers skip the permutation.
bool InOrder(const std::vector<std::uint32_t>& order) {
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        if (order[i] != i) {
            return false;
        }
    }
    return true;
}

// Stable sort by a number computed once per record.
template <typename KeyOf>
void SortByNumber(CBlockVector<CompactRecord>& records, std::size_t first, std::size_t last,
                  KeyOf keyOf) {
    struct Entry {
        std::uint64_t key;
        std::uint32_t at;
    };
    // Positions are relative to `first`, as Permute expects; `last` is inclusive, so the range
    // holds last - first + 1 records.
    std::vector<Entry> entries(last - first + 1);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        entries[i] = Entry{keyOf(records[first + i]), i};
    }
    // Stability keeps records with equal keys in their previous order, so successive sorts
    // combine, e.g. folders first over an earlier name order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        order[i] = entries[i].at;
    }
    if (!InOrder(order)) {
        Permute(records, first, order);
    }
}

// Stable sort by a text without regard to case, through sort keys made once per record: the
// comparisons look at the first eight key bytes, and at the rest only when those are equal.
template <typename TextOf>
void SortByText(CBlockVector<CompactRecord>& records, std::size_t first, std::size_t last,
                TextOf textOf) {
    struct Entry {
        std::uint64_t prefix;  // the first eight key bytes, big-endian, zero-padded
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t at;
    };
    std::vector<Entry> entries(last - first + 1);
    // All keys are appended to one string, each entry recording its offset and length in it.
    std::string keys;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const std::size_t offset = keys.size();
        AppendNoCaseKey(keys, textOf(first + i));
        entries[i] = Entry{0, offset, static_cast<std::uint32_t>(keys.size() - offset), i};
    }
    // Packs the first eight bytes high byte first, so comparing the integers orders like comparing
    // those bytes; shorter keys are padded with zero bytes.
    for (Entry& entry : entries) {
        const std::size_t take = std::min<std::size_t>(entry.length, 8);
        for (std::size_t b = 0; b < 8; ++b) {
            entry.prefix = (entry.prefix << 8) |
                           (b < take ? static_cast<unsigned char>(keys[entry.offset + b]) : 0u);
        }
    }
    const auto key = [&](const Entry& entry) {
        return std::string_view(keys).substr(entry.offset, entry.length);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        // With equal prefixes, two keys of the same length up to eight bytes lie wholly in the
        // prefix and are equal, so the full key comparison is made only when either is longer or
        // the lengths differ.
        return (a.length > 8 || b.length > 8 || a.length != b.length) && key(a) < key(b);
    });
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        order[i] = entries[i].at;
    }
    if (!InOrder(order)) {
        Permute(records, first, order);
    }
}

}  // namespace

void FileRecordList::Sort(RecordOrder order) {
    // With zero or one record there is nothing to order.
    if (Count() > 1) {
        Sort(order, 0, Count() - 1);
    }
}

void FileRecordList::Sort(RecordOrder order, std::size_t first, std::size_t last) {
    // An empty or one-record range, or one reaching past the end, is left untouched; `last` is
    // inclusive.
    if (Empty() || first >= last || last >= Count()) {
        return;
    }
    using R = const CompactRecord&;
    switch (order) {
        case RecordOrder::kSize:
            SortByNumber(records_, first, last, [](R r) { return r.size; });
            break;
        case RecordOrder::kChecksum:
            SortByNumber(records_, first, last, [](R r) { return r.checksum; });
            break;
        case RecordOrder::kExtension:
            // The member accessors take an index: the stored name, its extension, or the full path
            // built through FolderPrefix, each turned into a no-case key once per record.
            SortByText(records_, first, last, [&](std::size_t i) { return ExtensionOf(i); });
            break;
        case RecordOrder::kName:
            SortByText(records_, first, last, [&](std::size_t i) { return NameOf(i); });
            break;
        case RecordOrder::kPath:
            SortByText(records_, first, last, [&](std::size_t i) { return PathOf(i); });
            break;
        case RecordOrder::kFoldersFirst:
            // Only folder versus file is keyed; the stable sort keeps each group's previous order.
            SortByNumber(records_, first, last, [](R r) { return r.IsFolder() ? 0u : 1u; });
            break;
        case RecordOrder::kLastAccess:
            SortByNumber(records_, first, last, [](R r) { return r.lastAccess; });
            break;
        case RecordOrder::kLastWrite:
            SortByNumber(records_, first, last, [](R r) { return r.lastWrite; });
            break;
        case RecordOrder::kCreation:
            SortByNumber(records_, first, last, [](R r) { return r.creation; });
            break;
    }
}

// Records beyond the end of `flagged` are kept. Survivors slide down over removed ones in their
// original order, and the block vector is shrunk to the count kept.
void FileRecordList::RemoveFlagged(const std::vector<bool>& flagged) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        if (i < flagged.size() && flagged[i]) {
            continue;
        }
        if (kept != i) {
            records_[kept] = records_[i];
        }
        ++kept;
    }
    records_.Shrink(kept);
}

void FileRecordList::RemoveIf(const std::function<bool(std::size_t)>& remove) {
    // Every flag is computed before anything is removed, so `remove` always sees indexes of the
    // unchanged list.
    std::vector<bool> flagged(Count(), false);
    for (std::size_t i = 0; i < Count(); ++i) {
        flagged[i] = remove(i);
    }
    RemoveFlagged(flagged);
}

std::uint32_t FileRecordList::AddRootFolder(std::string_view prefix) {
    // The prefix is stored as the folder's name; FolderPrefix adds no separator after a root, so
    // the prefix must carry its own. Returns the new folder's index.
    folders_.PushBack(Folder{kNoFolder, names_.Add(prefix)});
    return static_cast<std::uint32_t>(folders_.Size() - 1);
}

std::uint32_t FileRecordList::AddFolder(std::uint32_t parent, std::string_view name) {
    folders_.PushBack(Folder{parent, names_.Add(name)});
    return static_cast<std::uint32_t>(folders_.Size() - 1);
}

void FileRecordList::Append(std::uint32_t folder, std::string_view name, CompactRecord fields,
                            const FileIdentity& identity) {
    fields.folder = folder;
    fields.name = names_.Add(name);
    // The identity is kept under the record's folder and name indexes; when it is unknown the flag
    // is cleared, so IdentityOf never searches for it.
    if (fields.Has(CompactRecord::kSharesItsFile) && identity.Known()) {
        sharedIdentities_.emplace(NameKey(fields), identity);
    } else {
        fields.flags &= static_cast<std::uint8_t>(~CompactRecord::kSharesItsFile);
    }
    records_.PushBack(fields);
}

void FileRecordList::AppendFolder(std::uint32_t folder, CompactRecord fields) {
    // A folder's own record lies in its parent under the folder's name, so PathOf gives the
    // folder's path without a trailing separator; for a root it gives the stored prefix.
    fields.folder = folders_[folder].parent;
    fields.name = folders_[folder].name;
    fields.flags &= static_cast<std::uint8_t>(~CompactRecord::kSharesItsFile);
    records_.PushBack(fields);
}

void FileRecordList::Append(const FileRecord& record) {
    const std::string_view path = record.path;
    const std::string_view name = tw::NameOf(path);
    // The prefix keeps its trailing separator: "C:\a\b.txt" gives prefix "C:\a\" and name "b.txt".
    const std::string prefix(path.substr(0, path.size() - name.size()));
    // Each distinct prefix becomes one root folder, created only the first time it is seen; later
    // records with the same prefix reuse its index.
    auto [at, added] = foldersByPrefix_.emplace(prefix, 0);
    if (added) {
        at->second = AddRootFolder(prefix);
    }
    CompactRecord fields;
    fields.size = record.size;
    fields.sizeOnDisk = record.sizeOnDisk;
    fields.lastAccess = record.lastAccess;
    fields.lastWrite = record.lastWrite;
    fields.creation = record.creation;
    fields.checksum = record.checksum;
    fields.attributes = record.attributes;
    // The shares flag is set whenever the identity is known, so Append stores that identity.
    fields.flags =
        static_cast<std::uint8_t>((record.compressed ? CompactRecord::kCompressed : 0) |
                                  (record.contentNotLocal ? CompactRecord::kContentNotLocal : 0) |
                                  (record.notEmpty ? CompactRecord::kNotEmpty : 0) |
                                  (record.identity.Known() ? CompactRecord::kSharesItsFile : 0));
    Append(at->second, name, fields, record.identity);
}

void FileRecordList::Clear() {
    records_.Clear();
    folders_.Clear();
    names_.Clear();
    sharedIdentities_.clear();
    foldersByPrefix_.clear();
    // Resets the prefix cache too, so a folder index reused after the clear never returns a stale
    // prefix.
    prefixFolder_ = kNoFolder;
    prefix_.clear();
}

// Same rule as the free ExtensionOf, applied to the stored name.
std::string_view FileRecordList::ExtensionOf(std::size_t index) const {
    const std::string_view name = NameOf(index);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

const std::string& FileRecordList::FolderPrefix(std::uint32_t folder) const {
    // Consecutive records of one folder reuse the prefix built for the first.
    if (folder == prefixFolder_) {
        return prefix_;
    }
    // The nearest 256 levels, starting with `folder` itself, go into the fixed array and anything
    // further toward the root into `deeper`, whose last element is the root.
    std::uint32_t chain[256];
    std::size_t depth = 0;
    std::vector<std::uint32_t> deeper;  // for folders more than 256 levels down
    for (std::uint32_t f = folder; f != kNoFolder; f = folders_[f].parent) {
        if (depth < std::size(chain)) {
            chain[depth++] = f;
        } else {
            deeper.push_back(f);
        }
    }
    prefix_.clear();
    // Roots are already stored as prefixes ending in a separator, so only non-root folders get one
    // appended.
    const auto add = [&](std::uint32_t f) {
        prefix_ += names_.Get(folders_[f].name);
        if (folders_[f].parent != kNoFolder) {
            prefix_ += kPathSeparator;
        }
    };
    // Builds root first: the far ancestors in `deeper` reversed, then the array from its deepest
    // stored entry back to `folder`.
    for (auto it = deeper.rbegin(); it != deeper.rend(); ++it) {
        add(*it);
    }
    while (depth > 0) {
        add(chain[--depth]);
    }
    prefixFolder_ = folder;
    // The reference stays valid only until FolderPrefix builds another prefix or Clear runs;
    // PathOf copies it at once.
    return prefix_;
}

std::string FileRecordList::PathOf(std::size_t index) const {
    const CompactRecord& record = records_[index];
    std::string path;
    // A record with no folder is named by its stored name alone.
    if (record.folder != kNoFolder) {
        path = FolderPrefix(record.folder);
    }
    path += names_.Get(record.name);
    return path;
}

FileIdentity FileRecordList::IdentityOf(std::size_t index) const {
    const CompactRecord& record = records_[index];
    // Without the shares flag no identity was stored, so a default FileIdentity is returned
    // without a lookup.
    if (!record.Has(CompactRecord::kSharesItsFile)) {
        return {};
    }
    const auto found = sharedIdentities_.find(NameKey(record));
    return found == sharedIdentities_.end() ? FileIdentity{} : found->second;
}

FileRecord FileRecordList::RecordAt(std::size_t index) const {
    const CompactRecord& compact = records_[index];
    FileRecord record;
    record.size = compact.size;
    record.sizeOnDisk = compact.sizeOnDisk;
    record.lastAccess = compact.lastAccess;
    record.lastWrite = compact.lastWrite;
    record.creation = compact.creation;
    // The path is rebuilt on each call, so iterating the list builds every path anew.
    record.path = PathOf(index);
    record.identity = IdentityOf(index);
    record.checksum = compact.checksum;
    record.attributes = compact.attributes;
    record.compressed = compact.Has(CompactRecord::kCompressed) ? 1 : 0;
    record.contentNotLocal = compact.Has(CompactRecord::kContentNotLocal) ? 1 : 0;
    record.notEmpty = compact.Has(CompactRecord::kNotEmpty) ? 1 : 0;
    return record;
}

}  // namespace tw
