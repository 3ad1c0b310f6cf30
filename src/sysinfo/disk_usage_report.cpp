/*
 * Writes the plain-text usage report that scripts read: one tab-separated line per entry, then a
 * total line. FormatUsageReport walks the tree depth first with its own stack and stops going down
 * at `depth`, and AppendLine formats each entry's figures against the top folder's size on disk.
 */
#include "sysinfo/disk_usage_report.h"

#include <vector>

#include "sysinfo/disk_usage_order.h"
#include "sysinfo/disk_usage_share.h"

namespace tw {
namespace {

void AppendLine(std::string& out, const DiskUsageTree& tree, EntryIndex entry,
                std::uint64_t reference) {
    const DiskUsageEntry& record = tree[entry];
    // The share is in tenths of a per cent, so 437 prints as "43.7" through the division and
    // remainder below.
    const std::uint32_t share = UsageShare(record.SizeOnDisk(), reference, 1000);
    out += "usage\t";
    out += tree.FullPath(entry);
    out += '\t';
    out += std::to_string(record.Size());
    out += '\t';
    out += std::to_string(record.SizeOnDisk());
    out += '\t';
    out += std::to_string(record.Slack());
    out += '\t';
    out += std::to_string(share / 10);
    out += '.';
    out += std::to_string(share % 10);
    out += '\n';
}

}  // namespace

std::string FormatUsageReport(const DiskUsageTree& tree, unsigned depth) {
    const EntryIndex top = DiskUsageTree::Root();
    const std::uint64_t reference = tree[top].SizeOnDisk();
    std::string out;
    // Entries still to print, the next one last; each with its depth below the top.
    std::vector<std::pair<EntryIndex, unsigned>> pending{{top, 0}};
    std::vector<EntryIndex> children;
    while (!pending.empty()) {
        const auto [entry, level] = pending.back();
        pending.pop_back();
        AppendLine(out, tree, entry, reference);
        // With depth 0 only the top line is printed; files and links are never expanded.
        if (level >= depth || !tree[entry].IsFolder()) {
            continue;
        }
        children.clear();
        tree.ForEachChild(entry, [&children](EntryIndex child) { children.push_back(child); });
        SortUsageRows(tree, children, {kUsageSizeOnDisk, false});
        // Pushed in reverse so that the largest child is popped, and printed with its subtree,
        // first.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.emplace_back(*child, level + 1);
        }
    }
    out += "total\t";
    // The root itself is not counted.
    out += std::to_string(tree.Count() - 1);
    out += '\n';
    return out;
}

}  // namespace tw
