/*
 * Holds one shown folder of an analysed tree as a list of row entries. ShowFolder sets the folder,
 * picks the reference that shares are measured against and collects its children, with kUpRow
 * first below the top, then sorts them through Order. Column clicks, SetOrder and new type names
 * change the order and sort the same rows again, while Activate and GoUp change the shown folder.
 */
#include "sysinfo/disk_usage_view.h"

#include "platform/file_system.h"
#include "sysinfo/disk_usage_share.h"

namespace tw {

CDiskUsageView::CDiskUsageView(DiskUsageTree tree) : tree_(std::move(tree)) {
    ShowFolder(DiskUsageTree::Root());
}

std::string CDiskUsageView::FolderPath() const {
    std::string path = tree_.FullPath(folder_);
    // Adds the separator that only volume roots carry in the tree.
    if (path.empty() || path.back() != kPathSeparator) {
        path += kPathSeparator;
    }
    return path;
}

void CDiskUsageView::ShowFolder(EntryIndex folder) {
    folder_ = folder;
    // The volume's capacity is the reference only for the top folder of a volume-root scan;
    // otherwise, or when the capacity is unknown, it is the shown folder's own size on disk.
    reference_ = AtTop() && tree_.rootIsVolume && tree_.volumeBytes != 0
                     ? tree_.volumeBytes
                     : tree_[folder].SizeOnDisk();
    rows_.clear();
    // One extra slot for the ".." row.
    rows_.reserve(tree_.ChildCount(folder) + 1);
    if (!AtTop()) {
        rows_.push_back(kUpRow);
    }
    tree_.ForEachChild(folder, [this](EntryIndex child) { rows_.push_back(child); });
    Order();
}

void CDiskUsageView::GoUp() {
    if (!AtTop()) {
        // Below the top the parent is always an entry, since only the root has none.
        ShowFolder(tree_[folder_].parent);
    }
}

bool CDiskUsageView::Activate(std::size_t row) {
    if (row >= rows_.size()) {
        return false;
    }
    const EntryIndex entry = rows_[row];
    // kUpRow is tested before the tree is indexed with it.
    if (entry == kUpRow) {
        GoUp();
        return true;
    }
    if (tree_[entry].IsFolder()) {
        ShowFolder(entry);
        return true;
    }
    return false;
}

void CDiskUsageView::ClickColumn(int column) {
    if (column < 0 || column >= kUsageColumnCount) {
        return;
    }
    // The same column again only flips the direction; the column stays.
    if (column == sortColumn_) {
        order_.ascending = !order_.ascending;
    } else {
        sortColumn_ = column;
        order_ = {column, true};
    }
    Order();
}

void CDiskUsageView::SetTypeNames(UsageTypeNames names) {
    types_ = std::move(names);
    if (sortColumn_ == kUsageType) {
        Order();
    }
}

void CDiskUsageView::SetOrder(int column, bool ascending) {
    if (column < 0 || column >= kUsageColumnCount) {
        // Any column outside the range clears the mark and returns to the default order.
        sortColumn_ = -1;
        order_ = {};
    } else {
        sortColumn_ = column;
        order_ = {column, ascending};
    }
    Order();
}

void CDiskUsageView::Order() {
    SortUsageRows(tree_, rows_, order_, types_);
}

std::uint32_t CDiskUsageView::Share(std::size_t row) const {
    const EntryIndex entry = rows_[row];
    // The default scale of 100 gives whole per cent, rounded down.
    return entry == kUpRow ? 0 : UsageShare(tree_[entry].SizeOnDisk(), reference_);
}

std::string CDiskUsageView::FullPath(std::size_t row) const {
    const EntryIndex entry = rows_[row];
    return tree_.FullPath(entry == kUpRow ? tree_[folder_].parent : entry);
}

std::ptrdiff_t CDiskUsageView::RowOf(EntryIndex entry) const {
    // A linear search over the shown folder's rows.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row] == entry) {
            return static_cast<std::ptrdiff_t>(row);
        }
    }
    return -1;
}

}  // namespace tw
