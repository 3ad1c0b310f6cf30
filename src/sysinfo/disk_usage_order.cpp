#include "sysinfo/disk_usage_order.h"

#include <algorithm>

#include "base/text_case.h"
#include "results/compare_rows.h"

namespace tw {
namespace {

// What one row is compared by, read once before a sort.
struct SortItem {
    EntryIndex entry = kNoEntry;
    bool folder = false;
    std::uint64_t figure = 0;
    TextSortKey name;
    TextSortKey type;
};

SortItem MakeItem(const DiskUsageTree& tree, EntryIndex entry, int column,
                  const UsageTypeNames& types) {
    SortItem item;
    item.entry = entry;
    if (entry == kUpRow) {
        return item;
    }
    const DiskUsageEntry& record = tree[entry];
    item.folder = (record.attributes & 0x10) != 0;  // links to folders stand among them
    item.name = MakeTextSortKey(tree.Name(entry));
    switch (column) {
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
        case kUsageType:
            item.type = MakeTextSortKey(types ? types(entry) : std::string_view());
            break;
        default:
            break;
    }
    return item;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Names ascending: folders first, then the text rule, then case and bytes, so that two different
// names never tie.
int CompareNames(const SortItem& a, const SortItem& b) {
    if (a.folder != b.folder) {
        return a.folder ? -1 : 1;
    }
    if (const int byRule = CompareTextKeys(a.name, b.name, true); byRule != 0) {
        return Sign(byRule);
    }
    if (const int byText = CompareNoCase(a.name.text, b.name.text); byText != 0) {
        return Sign(byText);
    }
    return Sign(a.name.text.compare(b.name.text));
}

int CompareItems(const SortItem& a, const SortItem& b, UsageOrder order) {
    if (a.entry == b.entry) {
        return 0;
    }
    if (a.entry == kUpRow || b.entry == kUpRow) {
        return a.entry == kUpRow ? -1 : 1;
    }
    const int direction = order.ascending ? 1 : -1;
    int result = 0;
    switch (order.column) {
        case kUsageSize:
        case kUsageShare:
        case kUsageSizeOnDisk:
        case kUsageSlack:
            result = a.figure == b.figure ? 0 : (a.figure < b.figure ? -direction : direction);
            break;
        case kUsageType:
            if (a.type.text.empty() != b.type.text.empty()) {
                return a.type.text.empty() ? 1 : -1;  // empty last in both directions
            }
            result = direction * Sign(CompareTextKeys(a.type, b.type, true));
            if (result == 0) {
                result = direction * Sign(CompareNoCase(a.type.text, b.type.text));
            }
            break;
        default:
            result = direction * CompareNames(a, b);
            break;
    }
    if (result == 0) {
        result = CompareNames(a, b);
    }
    if (result == 0) {
        result = a.entry < b.entry ? -1 : 1;
    }
    return result;
}

}  // namespace

int CompareUsageRows(const DiskUsageTree& tree, EntryIndex a, EntryIndex b, UsageOrder order,
                     const UsageTypeNames& types) {
    return CompareItems(MakeItem(tree, a, order.column, types),
                        MakeItem(tree, b, order.column, types), order);
}

void SortUsageRows(const DiskUsageTree& tree, std::vector<EntryIndex>& rows, UsageOrder order,
                   const UsageTypeNames& types) {
    std::vector<SortItem> items;
    items.reserve(rows.size());
    for (const EntryIndex row : rows) {
        items.push_back(MakeItem(tree, row, order.column, types));
    }
    std::sort(items.begin(), items.end(), [order](const SortItem& a, const SortItem& b) {
        return CompareItems(a, b, order) < 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = items[i].entry;
    }
}

}  // namespace tw
