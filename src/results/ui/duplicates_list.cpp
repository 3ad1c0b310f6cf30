/*
 * Fills and maintains the identical-files list. Rows keep their set's group key, and shading
 * alternates between consecutive sets. After purges or additions the sets are shaded again,
 * because changed rows alter which sets are neighbours.
 */
#include "results/ui/duplicates_list.h"

#include "platform/file_system.h"
#include "resource.h"

namespace tw {

int CDuplicatesList::FileMenuId() const {
    return IDR_MENU_ROW_DUPLICATE;
}

void CDuplicatesList::AddRecordInGroup(const FileRecord& record, std::uint32_t groupKey,
                                       std::uint32_t background, std::uint32_t textColour) {
    // When the model did not take the row, neither the item count nor the totals change.
    if (!AppendRecord(record, background, textColour, groupKey))
        return;
    SyncItemCount(true);
    UpdateTotalsDisplay();
}

void CDuplicatesList::AddPathInGroup(const std::string& path, std::uint32_t attributes,
                                     std::uint64_t size, std::uint32_t groupKey,
                                     std::uint32_t background, std::uint32_t textColour) {
    if (!AppendPath(path, attributes, size, background, textColour, groupKey,
                    PathRowDates::kLastAccessOnly))
        return;
    SyncItemCount(true);
    UpdateTotalsDisplay();
}

void CDuplicatesList::AddFoundRows(const FoundRowBatch& batch) {
    for (const FoundRow& row : batch) {
        // The search shades its sets as it reports them, starting with a shaded one.
        const std::uint32_t background = row.highlighted ? colours_.duplicate : 0;
        const std::uint32_t text = row.highlighted ? colours_.defaultText : 0;
        // Batch rows skip the per-row count update, and ScheduleSync is called once for the whole
        // batch.
        AppendRecord(row.record, background, text, row.groupKey);
    }
    ScheduleSync();
}

void CDuplicatesList::AddPathRows(const FoundRowBatch& rows) {
    for (const FoundRow& row : rows)
        AppendPathRecord(row.record, 0, 0, row.groupKey, PathRowDates::kLastAccessOnly);
    // Rows come in unshaded, so the whole list is shaded afterwards, because a set's shade depends
    // on its place among the others.
    ShadeGroups();
    ScheduleSync();
}

void CDuplicatesList::ShadeGroups() {
    rows_.ShadeGroups(colours_.duplicate, colours_.background);
    Repaint();
}

void CDuplicatesList::RemoveUnpaired() {
    {
        // The bulk scope covers only the model change, and the item count is synced after it has
        // ended.
        CBulkScope bulk(*this);
        rows_.RemoveUnpaired();
    }
    SyncItemCount(false);
}

void CDuplicatesList::PurgeMissing(PurgeScope) {
    // A set is judged whole: any of its files may be gone, checked or not.
    CResultList::PurgeMissing(PurgeScope::kAllRows);
    // Purging can leave a set with a single row, which this removal then drops before the shading
    // is redone.
    if (removeUnpairedOnRefresh_)
        RemoveUnpaired();
    ShadeGroups();
}

bool CDuplicatesList::OnCommand(int id) {
    if (id == ID_ROW_REMOVE_UNPAIRED) {
        RemoveUnpaired();
        return true;
    }
    if (id == ID_ROW_CHECK_ALL_BUT_FIRST) {
        ForwardCommand(id);
        return true;
    }
    return CResultList::OnCommand(id);
}

}  // namespace tw
