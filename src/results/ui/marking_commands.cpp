/*
 * Carries out the row-marking commands on a CResultList. Each case gathers row indexes, from the
 * control's selection, from the whole model or from a plan built from the filter dialog, and
 * passes them to SetCheckedRows or RemoveRowsIf, which update the labels and repaint. Check state
 * lives in the list's model, so the control is read only to learn which rows are selected.
 */
#include "results/ui/marking_commands.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "resource.h"
#include "results/marking/marking_rules.h"
#include "results/marking/row_filter.h"
#include "results/ui/duplicates_list.h"
#include "results/ui/filter_dialog.h"
#include "results/ui/result_list.h"

namespace tw {
namespace {

// Walks the control's selection in index order. Indexes past the model's count are dropped, and
// with no control the result is empty.
std::vector<size_t> SelectedRows(const CResultList& list) {
    std::vector<size_t> rows;
    HWND control = list.Handle();
    if (!control)
        return rows;
    for (int row = ListView_GetNextItem(control, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(control, row, LVNI_SELECTED))
        if (static_cast<size_t>(row) < list.Count())
            rows.push_back(static_cast<size_t>(row));
    return rows;
}

// Only rows whose state would change are collected, split by direction, so each SetCheckedRows
// call sees real changes. For example, kInvert with row 0 checked and row 1 unchecked puts 0 in
// toClear and 1 in toCheck.
void MarkWholeList(CResultList& list, WholeListMark mark) {
    std::vector<size_t> toCheck, toClear;
    for (size_t row = 0; row < list.Count(); ++row) {
        const bool checked = list.IsChecked(row);
        if (MarkedState(mark, checked) != checked)
            (checked ? toClear : toCheck).push_back(row);
    }
    list.SetCheckedRows(toCheck, true);
    list.SetCheckedRows(toClear, false);
}

void CheckAllButFirstOfGroups(CResultList& list) {
    // A list of zero or one row has no group with a second member, so nothing is done.
    if (list.Count() < 2)
        return;
    list.SetCheckedRows(RowsAfterFirstOfGroup(list.Rows()), true);
}

void RunFilter(CResultList& list, const PageContext& context) {
    if (list.Count() == 0)
        return;
    // The folder dialog it opens offers the recently chosen folders of the settings.
    CFilterDlg dialog(context.files, context.settings.commonFolders);
    // The first selected row proposes the folder and mask; with no selection the dialog opens with
    // its default criteria.
    const std::vector<size_t> selected = SelectedRows(list);
    if (!selected.empty()) {
        const size_t row = selected.front();
        const FilterProposal proposal =
            ProposeFilter(list.Rows().Name(row), list.Rows().Folder(row));
        dialog.Criteria().folder = proposal.folder;
        dialog.Criteria().mask = proposal.mask;
    }
    if (dialog.DoModal(context.owner) != IDOK)
        return;
    const FilterOutcome outcome = PlanFilter(list.Rows(), dialog.Criteria(), dialog.Action());
    // Checks and clears are applied before any removal, while the planned indexes still name the
    // rows they were planned for.
    list.SetCheckedRows(outcome.check, true);
    list.SetCheckedRows(outcome.clear, false);
    if (!outcome.remove.empty()) {
        // The removal plan becomes one flag per current row, so the predicate answers by index in
        // constant time; for example, removing {1, 3} from a list of 5 rows flags rows 1 and 3.
        std::vector<bool> doomed(list.Count());
        for (size_t row : outcome.remove)
            doomed[row] = true;
        list.RemoveRowsIf([&doomed](size_t row) { return doomed[row]; });
    }
}

}  // namespace

// Returns true for every id it knows, even when the command changes nothing (as with
// check-all-but-first outside the duplicates list), so the caller does not route the id elsewhere.
bool RunMarkingCommand(CResultList& list, int id, const PageContext& context) {
    switch (id) {
        case ID_ROW_CHECK_ALL:
            MarkWholeList(list, WholeListMark::kCheckAll);
            return true;
        case ID_ROW_CLEAR_ALL:
            MarkWholeList(list, WholeListMark::kClearAll);
            return true;
        case ID_ROW_INVERT:
            MarkWholeList(list, WholeListMark::kInvert);
            return true;
        case ID_ROW_CHECK:
            list.SetCheckedRows(SelectedRows(list), true);
            return true;
        case ID_ROW_CLEAR:
            list.SetCheckedRows(SelectedRows(list), false);
            return true;
        case ID_ROW_CHECK_ALL_BUT_FIRST:
            // Groups of identical files exist in the duplicates list only.
            if (dynamic_cast<CDuplicatesList*>(&list))
                CheckAllButFirstOfGroups(list);
            return true;
        case IDC_RESULTS_FILTER:
            RunFilter(list, context);
            return true;
        default:
            return false;
    }
}

}  // namespace tw
