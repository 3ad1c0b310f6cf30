/*
 * Maps a row and column of the view to display text, reading the sizes from the tree entry and the
 * share from the view.
 */
#include "sysinfo/disk_usage_cells.h"

#include "base/format_size.h"
#include "sysinfo/disk_usage_texts.h"

namespace tw {
namespace {

std::string SizeText(std::uint64_t bytes) {
    // The unsigned size is cast to signed for FormatSize, and 3 is the number of decimals.
    return FormatSize(static_cast<std::int64_t>(bytes), 3);
}

}  // namespace

std::string UsageCellText(const CDiskUsageView& view, std::size_t row, int column,
                          std::string_view typeName) {
    const EntryIndex entry = view.RowEntry(row);
    // The ".." row has no tree entry, so it must be caught before the tree is indexed.
    if (entry == kUpRow) {
        return column == kUsageName ? texts::kUsageUpRow : "";
    }
    const DiskUsageEntry& record = view.Tree()[entry];
    switch (column) {
        case kUsageName:
            return std::string(view.Tree().Name(entry));
        case kUsageSize:
            return SizeText(record.Size());
        case kUsageShare:
            return std::to_string(view.Share(row)) + "%";
        case kUsageSizeOnDisk:
            return SizeText(record.SizeOnDisk());
        case kUsageSlack:
            return SizeText(record.Slack());
        case kUsageType:
            return std::string(typeName);
        default:
            return "";
    }
}

}  // namespace tw
