#include "search/file_record_list.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

std::string_view NameOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') {
        --start;
    }
    return path.substr(start);
}

std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = NameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

namespace {

// Puts the records of [first, first + order.size()) in the order of `order` (positions in that
// range), following the permutation's cycles: each record moves once, with one spare.
void Permute(std::vector<FileRecord>& records, std::size_t first,
             std::vector<std::uint32_t>& order) {
    constexpr std::uint32_t kPlaced = 0xFFFFFFFFu;
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == kPlaced || order[start] == start) {
            continue;
        }
        FileRecord spare = std::move(records[first + start]);
        std::uint32_t hole = start;
        while (order[hole] != start) {
            const std::uint32_t from = order[hole];
            records[first + hole] = std::move(records[first + from]);
            order[hole] = kPlaced;
            hole = from;
        }
        records[first + hole] = std::move(spare);
        order[hole] = kPlaced;
    }
}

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
void SortByNumber(std::vector<FileRecord>& records, std::size_t first, std::size_t last,
                  KeyOf keyOf) {
    struct Entry {
        std::uint64_t key;
        std::uint32_t at;
    };
    std::vector<Entry> entries(last - first + 1);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        entries[i] = Entry{keyOf(records[first + i]), i};
    }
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
void SortByText(std::vector<FileRecord>& records, std::size_t first, std::size_t last,
                TextOf textOf) {
    struct Entry {
        std::uint64_t prefix;  // the first eight key bytes, big-endian, zero-padded
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t at;
    };
    std::vector<Entry> entries(last - first + 1);
    std::string keys;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const std::size_t offset = keys.size();
        AppendNoCaseSortKey(keys, textOf(records[first + i]));
        entries[i] = Entry{0, offset, static_cast<std::uint32_t>(keys.size() - offset), i};
    }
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
    if (records_.size() > 1) {
        Sort(order, 0, records_.size() - 1);
    }
}

void FileRecordList::Sort(RecordOrder order, std::size_t first, std::size_t last) {
    if (records_.empty() || first >= last || last >= records_.size()) {
        return;
    }
    using R = const FileRecord&;
    switch (order) {
        case RecordOrder::kSize:
            SortByNumber(records_, first, last, [](R r) { return r.size; });
            break;
        case RecordOrder::kChecksum:
            SortByNumber(records_, first, last, [](R r) { return r.checksum; });
            break;
        case RecordOrder::kExtension:
            SortByText(records_, first, last, [](R r) { return ExtensionOf(r.path); });
            break;
        case RecordOrder::kName:
            SortByText(records_, first, last, [](R r) { return NameOf(r.path); });
            break;
        case RecordOrder::kPath:
            SortByText(records_, first, last, [](R r) { return std::string_view(r.path); });
            break;
        case RecordOrder::kFoldersFirst:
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

void FileRecordList::RemoveFlagged(const std::vector<bool>& flagged) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (i < flagged.size() && flagged[i]) {
            continue;
        }
        if (kept != i) {
            records_[kept] = std::move(records_[i]);
        }
        ++kept;
    }
    records_.resize(kept);
}

void FileRecordList::RemoveIf(const std::function<bool(const FileRecord&)>& remove) {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const FileRecord& record) { return remove(record); }),
                   records_.end());
}

}  // namespace tw
