#include "sysinfo/disk_usage_order.h"

#include <algorithm>
#include <unordered_map>

#include "base/text_case.h"
#include "results/compare_rows.h"

namespace tw {
namespace {

// A name prepared once per sort: its leading number and its case-free key, whose first 16
// bytes are held in two integers so that most comparisons never reach the key's arena.
struct NameKey {
    std::int64_t number = 0;
    std::uint64_t head = 0;
    std::uint64_t next = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// What one row is compared by.
struct SortItem {
    std::uint64_t figure = 0;  // the column's value; for the type column, the type's rank
    NameKey name;
    EntryIndex entry = kNoEntry;
    bool folder = false;
    bool noType = false;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

template <typename T>
int Order(T a, T b) {
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Key bytes are never 0, so zero padding sorts a shorter key first, as the arena does.
std::uint64_t PackBigEndian(std::string_view bytes) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        packed = (packed << 8) | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u);
    }
    return packed;
}

class CSortKeys {
  public:
    CSortKeys(const DiskUsageTree& tree, int column, const UsageTypeNames& types)
        : tree_(tree), column_(column), types_(types) {}

    SortItem Make(EntryIndex entry) {
        SortItem item;
        item.entry = entry;
        if (entry == kUpRow) {
            return item;
        }
        const DiskUsageEntry& record = tree_[entry];
        item.folder = (record.attributes & 0x10) != 0;  // links to folders stand among them
        item.name = Name(tree_.Name(entry));            // every column breaks ties by name
        switch (column_) {
            case kUsageSize:
                item.figure = record.Size();
                break;
            case kUsageShare:
            case kUsageSizeOnDisk:
                item.figure = record.SizeOnDisk();
                break;
            case kUsageSlack:
                item.figure = record.Slack();
                break;
            case kUsageType: {
                const std::string_view type = types_ ? types_(entry) : std::string_view();
                item.noType = type.empty();
                item.figure = typeIds_.try_emplace(type, typeIds_.size()).first->second;
                break;
            }
            default:
                break;
        }
        return item;
    }

    // Room for this many bytes of keys, so that the arena grows once.
    void Reserve(std::size_t bytes) { arena_.reserve(bytes); }

    // Turns the type ids of `items` into ranks in the text rule's order.
    void RankTypes(std::vector<SortItem>& items) {
        if (column_ != kUsageType) {
            return;
        }
        std::vector<std::string_view> distinct(typeIds_.size());
        for (const auto& [type, id] : typeIds_) {
            distinct[id] = type;
        }
        std::vector<std::uint64_t> byRank(distinct.size());
        for (std::size_t id = 0; id < byRank.size(); ++id) {
            byRank[id] = id;
        }
        std::sort(byRank.begin(), byRank.end(), [&distinct](std::uint64_t a, std::uint64_t b) {
            const std::int64_t numberA = LeadingInteger(distinct[a]);
            const std::int64_t numberB = LeadingInteger(distinct[b]);
            if (numberA != numberB) {
                return numberA < numberB;
            }
            const int byText = CompareNoCase(distinct[a], distinct[b]);
            return byText != 0 ? byText < 0 : distinct[a] < distinct[b];
        });
        std::vector<std::uint64_t> rankOf(distinct.size());
        for (std::size_t rank = 0; rank < byRank.size(); ++rank) {
            rankOf[byRank[rank]] = rank;
        }
        for (SortItem& item : items) {
            if (item.entry != kUpRow) {
                item.figure = rankOf[item.figure];
            }
        }
    }

    // Names ascending: folders first, then the leading number, then the case-free text, then
    // the bytes, so that two different names never tie.
    int CompareNames(const SortItem& a, const SortItem& b) const {
        if (a.folder != b.folder) {
            return a.folder ? -1 : 1;
        }
        const NameKey& x = a.name;
        const NameKey& y = b.name;
        if (int order = Order(x.number, y.number); order != 0) {
            return order;
        }
        if (int order = Order(x.head, y.head); order != 0) {
            return order;
        }
        if (int order = Order(x.next, y.next); order != 0) {
            return order;
        }
        if (x.length > 16 || y.length > 16) {
            if (const int order = Sign(Tail(x).compare(Tail(y))); order != 0) {
                return order;
            }
        }
        return Sign(tree_.Name(a.entry).compare(tree_.Name(b.entry)));
    }

    int Compare(const SortItem& a, const SortItem& b, UsageOrder order) const {
        if (a.entry == b.entry) {
            return 0;
        }
        if (a.entry == kUpRow || b.entry == kUpRow) {
            return a.entry == kUpRow ? -1 : 1;
        }
        int result = 0;
        switch (order.column) {
            case kUsageType:
                if (a.noType != b.noType) {
                    return a.noType ? 1 : -1;  // an empty type goes last in both directions
                }
                [[fallthrough]];
            case kUsageSize:
            case kUsageShare:
            case kUsageSizeOnDisk:
            case kUsageSlack:
                result = Order(a.figure, b.figure);
                break;
            default:
                result = CompareNames(a, b);
                break;
        }
        if (result != 0) {
            return order.ascending ? result : -result;
        }
        result = CompareNames(a, b);
        return result != 0 ? result : Order(a.entry, b.entry);
    }

  private:
    // The key's bytes after the 16 held in the integers.
    std::string_view Tail(const NameKey& key) const {
        const std::uint32_t held = std::min(key.length, 16u);
        return std::string_view(arena_).substr(key.offset + held, key.length - held);
    }

    NameKey Name(std::string_view text) {
        NameKey key;
        key.number = LeadingInteger(text);
        key.offset = static_cast<std::uint32_t>(arena_.size());
        AppendNoCaseKey(arena_, text);
        key.length = static_cast<std::uint32_t>(arena_.size() - key.offset);
        const std::string_view bytes = std::string_view(arena_).substr(key.offset, key.length);
        key.head = PackBigEndian(bytes);
        key.next = PackBigEndian(bytes.size() > 8 ? bytes.substr(8) : std::string_view());
        return key;
    }

    const DiskUsageTree& tree_;
    int column_;
    const UsageTypeNames& types_;
    std::string arena_;
    std::unordered_map<std::string_view, std::uint64_t> typeIds_;
};

}  // namespace

int CompareUsageRows(const DiskUsageTree& tree, EntryIndex a, EntryIndex b, UsageOrder order,
                     const UsageTypeNames& types) {
    CSortKeys keys(tree, order.column, types);
    std::vector<SortItem> items = {keys.Make(a), keys.Make(b)};
    keys.RankTypes(items);
    return keys.Compare(items[0], items[1], order);
}

void SortUsageRows(const DiskUsageTree& tree, std::vector<EntryIndex>& rows, UsageOrder order,
                   const UsageTypeNames& types) {
    // Keys are read in the order the entries lie in memory: the rows of a folder came from one
    // listing and lie together, so this reads them front to back instead of at random.
    std::sort(rows.begin(), rows.end());
    CSortKeys keys(tree, order.column, types);
    std::size_t nameBytes = 0;
    for (const EntryIndex row : rows) {
        nameBytes += row == kUpRow ? 0 : tree[row].nameLength;
    }
    keys.Reserve(nameBytes + nameBytes / 8);
    std::vector<SortItem> items;
    items.reserve(rows.size());
    for (const EntryIndex row : rows) {
        items.push_back(keys.Make(row));
    }
    keys.RankTypes(items);
    std::sort(items.begin(), items.end(), [&keys, order](const SortItem& a, const SortItem& b) {
        return keys.Compare(a, b, order) < 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = items[i].entry;
    }
}

}  // namespace tw
