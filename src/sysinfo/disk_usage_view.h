#pragma once
// What the disk-usage list shows: one folder of an analysed tree at a time, its rows in the
// chosen order, and the way down into folders and back up through "..". Only the children of
// the shown folder are touched, so a change of folder costs as much as that folder holds.
#include <cstdint>
#include <string>
#include <vector>

#include "sysinfo/disk_usage_order.h"
#include "sysinfo/disk_usage_tree.h"

namespace tw {

class CDiskUsageView {
  public:
    // Shows the top folder of `tree`. Its rows are shares of the volume's capacity when the
    // top folder is a volume root, else of the top folder's own size on disk.
    explicit CDiskUsageView(DiskUsageTree tree);

    const DiskUsageTree& Tree() const { return tree_; }
    // The type names of the rows, for the type column and its sort (the rows are sorted again
    // when they are sorted by type).
    void SetTypeNames(UsageTypeNames names);

    EntryIndex Folder() const { return folder_; }
    bool AtTop() const { return folder_ == DiskUsageTree::Root(); }
    // The shown folder's full path, ending in a separator.
    std::string FolderPath() const;
    // The 100 % of the share column in the shown folder.
    std::uint64_t Reference() const { return reference_; }

    // Shows `folder` (a folder of the tree): ".." first unless it is the top, then its children
    // in the current order.
    void ShowFolder(EntryIndex folder);
    void GoUp();
    // Double click or Enter on `row`: ".." goes up, a folder goes in (true for both). False for
    // a file or a link, which the caller opens instead.
    bool Activate(std::size_t row);

    // A click on the header of `column`: the sorted column again reverses the direction, another
    // column sorts ascending. The rows are sorted at once.
    void ClickColumn(int column);
    // Sorts by `column` (-1: folders first, then names, with no mark) in the given direction.
    void SetOrder(int column, bool ascending);
    // The header's mark: -1 until a column was clicked.
    int SortColumn() const { return sortColumn_; }
    bool Ascending() const { return order_.ascending; }

    std::size_t RowCount() const { return rows_.size(); }
    // The row's entry, or kUpRow for "..".
    EntryIndex RowEntry(std::size_t row) const { return rows_[row]; }
    // The row's share of Reference() in per cent (0 to 100); 0 for "..".
    std::uint32_t Share(std::size_t row) const;
    // The full path of the row's file or folder; for ".." the parent folder's.
    std::string FullPath(std::size_t row) const;
    // The row of `entry` in the shown folder, or -1.
    std::ptrdiff_t RowOf(EntryIndex entry) const;

  private:
    void Order();

    DiskUsageTree tree_;
    UsageTypeNames types_;
    EntryIndex folder_ = DiskUsageTree::Root();
    std::uint64_t reference_ = 0;
    std::vector<EntryIndex> rows_;
    UsageOrder order_;  // folders first, then names, until a column is chosen
    int sortColumn_ = -1;
};

}  // namespace tw
