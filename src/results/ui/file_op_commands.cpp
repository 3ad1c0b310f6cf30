/*
 * Carries out a result list's file commands. The rows to act on are gathered from the check marks
 * or the selection, filtered by PrepareBatch (which turns refused rows red), and then handed to
 * the shell, the program's own deletion walk, or the compression run. Deletion sends each source
 * either to the shell or to the walk. A completion callback lets the list purge rows whose files
 * are gone once the work has ended. In the identical list, rows to delete or move pass an extra
 * check so that no set loses its last copy without a question and stale rows are refused.
 */
#include "results/ui/file_op_commands.h"

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "search_setup/ui/folder_dialog.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/calendar_date.h"
#include "results/operations/copy_targets.h"
#include "results/operations/delete_routes.h"
#include "results/operations/file_op_batch.h"
#include "results/operations/folder_contents.h"
#include "results/operations/identical_guard.h"
#include "results/operations/prepare_batch.h"
#include "results/ui/file_op_tasks.h"
#include "results/ui/duplicates_list.h"
#include "results/ui/file_op_shell.h"
#include "results/ui/result_list.h"
#include "search/file_scanner.h"

namespace tw {
namespace {

// Rows are collected in display order together with their full paths.
std::vector<CheckedRow> CheckedRows(const CResultList& list) {
    std::vector<CheckedRow> rows;
    for (size_t row = 0; row < list.Count(); ++row)
        if (list.IsChecked(row))
            rows.push_back({row, list.FullPath(row)});
    return rows;
}

// -1 stands for no window, no selection, or a selected index beyond the rows the list holds.
int SelectedRow(const CResultList& list) {
    if (!list.Handle())
        return -1;
    const int row = ListView_GetNextItem(list.Handle(), -1, LVNI_SELECTED);
    return row >= 0 && static_cast<size_t>(row) < list.Count() ? row : -1;
}

void MarkRefused(CResultList& list, const std::vector<size_t>& rows) {
    for (size_t row : rows)
        list.SetRowTextColour(row, kRowRefusedColour);
}

// Gives the local offset from UTC in 100-nanosecond units, taken at the current time; at UTC+2 it
// is 2 × 3600 × 10,000,000 = 72,000,000,000.
std::int64_t LocalBias() {
    FILETIME utc{}, local{};
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    const auto value = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    return value(local) - value(utc);
}

// "No" is the default: Enter must never be the way every copy goes.
bool AskDefaultNo(HWND owner, UINT textId, UINT captionId) {
    return MessageBoxW(owner, LoadText(textId).c_str(), LoadText(captionId).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The checked rows that may go. In the identical list a set never loses its last copy without
// a question, and a row is only taken while its file still is a copy of one that remains.
// False when the user said No.
bool RowsThatMayLeave(CResultList& list, const PageContext& context,
                      std::vector<CheckedRow>& rows) {
    // Only the identical list gets the set checks, and any other list takes its checked rows as
    // they are.
    auto* identical = dynamic_cast<CDuplicatesList*>(&list);
    if (!identical) {
        rows = CheckedRows(list);
        return true;
    }
    const CResultRows& model = list.Rows();
    std::vector<ListedCopy> copies;
    copies.reserve(model.Count());
    // Every row is listed, checked or not, because whether a set keeps a copy depends on its
    // unchecked rows too.
    for (size_t row = 0; row < model.Count(); ++row) {
        const RowInfo& info = model.Row(row);
        ListedCopy copy;
        copy.row = row;
        copy.path = model.FullPath(row);
        copy.groupKey = info.groupKey;
        copy.size = info.size;
        copy.changed = info.changed;
        copy.checked = info.Checked();
        copy.folder = info.IsFolder();
        copies.push_back(std::move(copy));
    }
    if (TakesEveryCopy(copies) && !AskDefaultNo(context.owner, IDS_CONFIRM_LAST_COPY, IDS_DELETING))
        return false;
    // Dates are compared as local calendar days, so the bias is taken once and applied to each
    // file time.
    const std::int64_t bias = LocalBias();
    const StaleCheck check = CheckStaleRows(
        copies, context.files, [bias](FileTime time) { return LocalDateOf(time, bias); });
    MarkRefused(list, check.refused);
    // Only the rows the check took remain, and the refused ones have just been turned red.
    rows.clear();
    for (size_t index : check.taken)
        rows.push_back({copies[index].row, copies[index].path});
    return true;
}

PreparedBatch Prepare(CResultList& list, const PageContext& context,
                      const std::vector<CheckedRow>& rows, bool throughShell) {
    PreparedBatch prepared =
        PrepareBatch(rows, context.files, context.operations, throughShell ? kShellPathLimit : 0);
    MarkRefused(list, prepared.refusedRows);
    // The list is repainted so the rows just turned red show at once.
    if (list.Handle())
        InvalidateRect(list.Handle(), nullptr, FALSE);
    return prepared;
}

CFileOpBatch BatchOf(const PreparedBatch& prepared) {
    CFileOpBatch batch;
    for (const std::string& source : prepared.sources)
        batch.AddSource(source);
    return batch;
}

// The program's own deletion: one question, then the walk behind the progress window; `after`
// runs when it has ended, or at once with false when the user said No.
void DeleteByOwnWalk(std::vector<std::string> sources, const PageContext& context,
                     std::function<void(bool wentAhead)> after) {
    std::wstring question = LoadText(IDS_CONFIRM_DELETE);
    // Only the first %d is replaced by the count, so with three sources the question shows 3.
    const size_t mark = question.find(L"%d");
    if (mark != std::wstring::npos)
        question.replace(mark, 2, std::to_wstring(sources.size()));
    if (MessageBoxW(context.owner, question.c_str(), LoadText(IDS_DELETING).c_str(),
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
        if (after)
            after(false);
        return;
    }
    // The walk takes `after` with it and calls it when the deletion ends.
    StartDeleteWalk(std::move(sources), context, std::move(after));
}

// Deletes the sources of `batch`, then runs `after` with whether it went ahead (at once for the
// shell's deletion, when the work has ended for the program's own walk).
void DeleteBatch(CFileOpBatch& batch, const PageContext& context,
                 std::function<void(bool wentAhead)> after) {
    // Nothing to delete counts as going ahead, so the caller's follow-up still runs.
    if (batch.Sources().empty()) {
        if (after)
            after(true);
        return;
    }
    const GeneralOptions& options = context.settings.general;
    if (!options.useSystemDiskOperations) {
        DeleteByOwnWalk(batch.Sources(), context, std::move(after));
        batch.Reset();
        return;
    }
    // Links, and folders with a link inside, never go to the shell: it may walk into a link
    // and delete what it points to. The own walk takes them, with its own question.
    DeleteRoutes routes = RouteDeletion(batch.Sources(), context.files);
    batch.Reset();
    bool shellWentAhead = true;
    if (!routes.shell.empty()) {
        CFileOpBatch shellBatch;
        for (const std::string& source : routes.shell)
            shellBatch.AddSource(source);
        // The shell warns before it deletes for good what the bin cannot take.
        const std::uint32_t flags =
            options.removeToRecycleBin ? kShellAllowUndo | kShellWantNukeWarning : 0;
        // Without the recycle-bin setting no flag is passed.
        shellBatch.SetUp(ShellOperation::kDelete, reinterpret_cast<std::uintptr_t>(context.owner),
                         flags);
        CShellFileOperation shell;
        // A failed call and a run the user aborted both count as not going ahead.
        shellWentAhead = shellBatch.Execute(shell) && !shellBatch.LastResult().aborted;
    }
    // A deletion the user stopped in the shell's window does not go on with the rest.
    if (routes.ownWalk.empty() || !shellWentAhead) {
        if (after)
            after(shellWentAhead);
        return;
    }
    // The walk asks its own question even after the shell has deleted its part.
    DeleteByOwnWalk(std::move(routes.ownWalk), context, std::move(after));
}

void DeleteChecked(CResultList& list, const PageContext& context) {
    std::vector<CheckedRow> rows;
    if (!RowsThatMayLeave(list, context, rows))
        return;
    // With the system operations on, the shell's path limit is applied during preparation, since
    // the shell may take part of the deletion.
    const PreparedBatch prepared =
        Prepare(list, context, rows, context.settings.general.useSystemDiskOperations);
    if (prepared.sources.empty())
        return;
    CFileOpBatch batch = BatchOf(prepared);
    // The callback may run after this returns, when the walk ends, so the list must still exist
    // then; it purges the checked rows whatever the outcome.
    DeleteBatch(batch, context, [&list](bool) { list.PurgeMissing(PurgeScope::kCheckedRows); });
}

void CopyOrMove(CResultList& list, const PageContext& context, bool move) {
    std::vector<CheckedRow> rows;
    // Moving takes files away as deletion does, so it gets the same set checks, while copying
    // takes every checked row.
    if (move) {
        if (!RowsThatMayLeave(list, context, rows))
            return;
    } else {
        rows = CheckedRows(list);
    }
    // Copy and move always go through the shell, so its path limit always applies.
    const PreparedBatch prepared = Prepare(list, context, rows, true);
    if (prepared.sources.empty())
        return;
    CFileOpBatch batch = BatchOf(prepared);
    CFolderDlg chooser(context.files, context.settings.commonFolders);
    if (chooser.DoModal(context.owner) == IDOK && !chooser.Path().empty()) {
        // Each source gets its own target in the chosen folder, and no two share one.
        for (std::string& target : TargetsInFolder(batch.Sources(), chooser.Path(), context.files))
            batch.AddDestination(std::move(target));
        batch.SetUp(move ? ShellOperation::kMove : ShellOperation::kCopy,
                    reinterpret_cast<std::uintptr_t>(context.owner), 0);
        CShellFileOperation shell;
        batch.Execute(shell);
        batch.Reset();
    }
    // The purge runs even when the folder dialog was cancelled.
    if (move)
        list.PurgeMissing(PurgeScope::kCheckedRows);
}

void CompressChecked(CResultList& list, const PageContext& context) {
    // No path limit is passed, since compression does not go through the shell.
    const PreparedBatch prepared = Prepare(list, context, CheckedRows(list), false);
    // Only what the preparation took: a row it turned red stays as it is.
    std::vector<CheckedRow> targets;
    // sources and sourceRows run in parallel, so index i pairs a path with its row.
    for (size_t i = 0; i < prepared.sources.size(); ++i)
        targets.push_back({prepared.sourceRows[i], prepared.sources[i]});
    if (!targets.empty())
        StartCompression(list, context, std::move(targets));
}

void CollectBelow(IFileSystem& files, std::string folder, std::vector<std::string>& out) {
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    CFileScanner scanner(files);
    scanner.CollectEntries(folder, "*.*", &out, ListedFolders::kAlso, ListedDepth::kWholeTree);
}

void DeleteFolderContents(CResultList& list, const PageContext& context) {
    IFileSystem& files = context.files;
    std::vector<std::string> collected;
    for (size_t row = 0; row < list.Count(); ++row)
        if (list.IsChecked(row))
            CollectBelow(files, list.FullPath(row), collected);
    // When nothing was collected below the checked rows, or nothing is checked, the selected row
    // is used instead; if that also yields nothing, the command ends.
    if (collected.empty()) {
        const int selected = SelectedRow(list);
        if (selected < 0)
            return;
        CollectBelow(files, list.FullPath(static_cast<size_t>(selected)), collected);
        if (collected.empty())
            return;
    }
    CFileOpBatch batch;
    for (std::string& source : ContentsToDelete(collected, files))
        batch.AddSource(std::move(source));
    // No callback is given, so the list is not purged after this deletion.
    DeleteBatch(batch, context, nullptr);
}

void RemoveFromList(CResultList& list) {
    // Rows leave the list only, and no file is touched.
    list.RemoveRowsIf([&list](size_t row) { return list.IsChecked(row); });
    list.PurgeMissing(PurgeScope::kCheckedRows);
    list.UpdateTotalsDisplay();
    list.UpdateCheckedDisplay();
}

void OpenSelected(CResultList& list) {
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    ShellExecuteW(list.Handle(), L"open", Widen(list.FullPath(static_cast<size_t>(row))).c_str(),
                  nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenContainingFolder(CResultList& list) {
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    // The folder comes from the path column's text with the part after the last backslash cut;
    // text without a backslash is opened as it is.
    std::string folder = list.Rows().CellText(static_cast<size_t>(row), kColumnPath);
    const size_t cut = folder.find_last_of('\\');
    if (cut != std::string::npos)
        folder.erase(cut);  // "C:\" leaves "C:"
    ShellExecuteW(list.Handle(), L"open", Widen(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShowProperties(CResultList& list, const PageContext& context) {
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    const std::wstring path = Widen(list.FullPath(static_cast<size_t>(row)));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_INVOKEIDLIST is needed for the properties verb to open the shell's property sheet.
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = context.owner;
    info.lpVerb = L"properties";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOW;
    ShellExecuteExW(&info);
}

}  // namespace

void DeletePaths(const std::vector<std::string>& paths, const PageContext& context,
                 std::function<void(bool wentAhead)> after) {
    CFileOpBatch batch;
    for (const std::string& path : paths)
        batch.AddSource(path);
    DeleteBatch(batch, context, std::move(after));
}

// Handled ids return true even when the command found nothing to do.
bool RunFileCommand(CResultList& list, int id, const PageContext& context) {
    switch (id) {
        case ID_ROW_DELETE:
            DeleteChecked(list, context);
            return true;
        case ID_ROW_COPY:
            CopyOrMove(list, context, false);
            return true;
        case ID_ROW_MOVE:
            CopyOrMove(list, context, true);
            return true;
        case ID_ROW_COMPRESS:
            CompressChecked(list, context);
            return true;
        case ID_ROW_EMPTY_FOLDER:
            DeleteFolderContents(list, context);
            return true;
        case ID_ROW_REMOVE_FROM_LIST:
            RemoveFromList(list);
            return true;
        case ID_ROW_OPEN:
            OpenSelected(list);
            return true;
        case ID_ROW_OPEN_FOLDER:
            OpenContainingFolder(list);
            return true;
        case ID_ROW_PROPERTIES:
            ShowProperties(list, context);
            return true;
        default:
            return false;
    }
}

}  // namespace tw
