/*
 * Prepares the shared progress window and a LongTask for each long file command, then hands the
 * task to the context's operation, which runs its work away from the window thread. Compression
 * streams one CompressedRow per finished row to receive, which recolours the row and stores its
 * new size on disk. The delete walk only reports progress and ends with a DeleteWalkEnd, which
 * finish turns into the caller's bool.
 */
#include "results/ui/file_op_tasks.h"

#include <commctrl.h>

#include "framework/long_operation.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/operations/delete_walk.h"
#include "results/ui/result_list.h"

namespace tw {

bool StartCompression(CResultList& list, const PageContext& context,
                      std::vector<CheckedRow> targets) {
    OperationProgress& progress = context.operation.Progress();
    progress.SetBusy(false);
    // The range is read from targets here, before the work lambda below moves them away; there is
    // one step per target, so 40 checked rows give 0 to 40.
    progress.SetRange(0, static_cast<std::uint32_t>(targets.size()));
    progress.SetLine1(Narrow(LoadText(IDS_COMPRESSING_FILE)));
    progress.SetLine2("");

    LongTask<std::size_t, CompressedRow> task;
    task.title = IDS_COMPRESSING_TITLE;
    task.work = [targets = std::move(targets), &files = context.files,
                 &operations = context.operations](IOperationReport<CompressedRow>& report) {
        CompressTargets(targets, files, operations, report);
        // The work's result is the number of targets it was given, not a count of the rows that
        // were compressed.
        return targets.size();
    };
    // The list changes on its own thread only; the page outlives the operation, which the
    // main window abandons before its pages go.
    task.receive = [&list](CompressedRow&& row) {
        list.SetRowTextColour(row.row, kRowCompressedColour);
        list.SetRowSizeOnDisk(row.row, row.sizeOnDisk);
        // Without a control handle the model still changes, and only the scrolling is skipped.
        if (list.Handle())
            ListView_EnsureVisible(list.Handle(), static_cast<int>(row.row), FALSE);
    };
    return context.operation.Start(std::move(task));
}

bool StartDeleteWalk(std::vector<std::string> sources, const PageContext& context,
                     std::function<void(bool finished)> after) {
    OperationProgress& progress = context.operation.Progress();
    progress.SetBusy(false);
    progress.SetRange(0, static_cast<std::uint32_t>(sources.size()));
    progress.SetLine1("");
    progress.SetLine2("");

    LongTask<DeleteWalkEnd> task;
    task.title = IDS_DELETING;
    task.work = [sources = std::move(sources), &files = context.files,
                 &operations = context.operations](IOperationReport<NoPieces>& report) {
        return RunDeleteWalk(sources, files, operations, report.Progress());
    };
    task.finish = [after](DeleteWalkEnd&& end) {
        if (after)
            after(end == DeleteWalkEnd::kFinished);
    };
    // kCancelled is the end value set for failure, and finish above turns it into after(false).
    task.ifFailed = DeleteWalkEnd::kCancelled;
    if (context.operation.Start(std::move(task)))
        return true;
    // When the task could not start, after still runs, here and with false, so the caller hears
    // back on every path.
    if (after)
        after(false);
    return false;
}

}  // namespace tw
