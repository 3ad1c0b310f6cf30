/*
 * Implements the installed-programs page. It fills a one-column list from ReadUninstallEntries,
 * starts an entry's uninstaller and waits for it as long work, and deletes entry keys on request.
 * entries_ stays row-for-row with the list view: rows are added in Refresh and removed in
 * RemoveRow, each time together with the entries. While waiting_ is set, the page's own commands
 * are ignored. When the wait ends, the entry's key is checked again, and its row goes if the key
 * is gone. An unresolvable or failed start leads to an offer to delete the entry.
 */
#include "cleanup/ui/installed_programs_page.h"

#include <commctrl.h>

#include <memory>
#include <utility>

#include "cleanup/ui/fitted_columns.h"
#include "framework/long_operation.h"
#include "framework/resources.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

// There is a single column; FitColumns stretches it across the list.
const std::vector<int> kColumnWidths = {1000};

// `pattern` with each "%s" replaced by the next of `values`, the rest kept as written.
std::wstring Fill(std::wstring pattern, std::initializer_list<std::wstring> values) {
    // Substitution resumes after the inserted value, so "%s" inside a value is not filled. Values
    // beyond the placeholders are ignored, and unfilled placeholders stay. Example: Fill(L"%s:
    // %s", {L"A"}) gives "A: %s".
    size_t at = 0;
    for (const std::wstring& value : values) {
        at = pattern.find(L"%s", at);
        if (at == std::wstring::npos)
            break;
        pattern.replace(at, 2, value);
        at += value.size();
    }
    return pattern;
}

bool IsPlainFile(IFileSystem& files, const std::string& path) {
    DirEntry info;
    // An existing directory does not count as a file when the command is resolved.
    return files.GetInfo(path, info) && !(info.attributes & kAttrDirectory);
}

}  // namespace

CInstalledProgramsPage::CInstalledProgramsPage(const PageContext& context,
                                               ProgramsPageServices services)
    : CDialog(IDD_PAGE_PROGRAMS), context_(context), services_(std::move(services)) {}

CInstalledProgramsPage::~CInstalledProgramsPage() {
    // The wait reports to this page: it ends first (the uninstaller itself runs on).
    if (waiting_)
        context_.operation.Abandon();
}

HWND CInstalledProgramsPage::List() const {
    return Item(IDC_CLEANUP_LIST);
}

bool CInstalledProgramsPage::OnInitDialog() {
    HWND list = List();
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = kColumnWidths.front();
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // The Refresh button keeps to the top right, and the list stretches with the page in both
    // directions.
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_PROGRAMS_REFRESH), kAnchorRight | kAnchorTop);
    layout_.Add(list, kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    // The column is fitted before the first fill, and again in OnSize.
    FitColumns(list, kColumnWidths);
    Refresh();
    return true;
}

void CInstalledProgramsPage::OnSize(UINT, int, int) {
    // The layout resizes the list first, because FitColumns reads the list's new client rectangle.
    layout_.Resize();
    FitColumns(List(), kColumnWidths);
}

bool CInstalledProgramsPage::OnCommand(int id, int code, HWND control) {
    // Only these three commands are blocked; others reach CDialog even while waiting.
    const bool ours = id == IDC_PROGRAMS_UNINSTALL || id == IDC_PROGRAMS_REMOVE_ENTRY ||
                      id == IDC_PROGRAMS_REFRESH;
    if (waiting_ && ours)
        return true;  // an uninstaller is running: the rows must stay as they are
    switch (id) {
        case IDC_PROGRAMS_REFRESH:
            Refresh();
            return true;
        case IDC_PROGRAMS_UNINSTALL:
            Uninstall();
            return true;
        case IDC_PROGRAMS_REMOVE_ENTRY:
            RemoveEntry();
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

void CInstalledProgramsPage::Refresh() {
    HWND list = List();
    // The list rows and entries_ are rebuilt together, so a row index is also an entries_ index.
    ListView_DeleteAllItems(list);
    entries_ = ReadUninstallEntries(services_.registry);
    for (size_t row = 0; row < entries_.size(); ++row) {
        std::wstring name = Widen(entries_[row].displayName);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = name.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

int CInstalledProgramsPage::SelectedRow() const {
    const int row = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
    // A selected row with no matching entry is treated as no selection, returning -1.
    return row >= 0 && static_cast<size_t>(row) < entries_.size() ? row : -1;
}

void CInstalledProgramsPage::Select(size_t row) {
    ListView_SetItemState(List(), static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

void CInstalledProgramsPage::RemoveRow(size_t row) {
    // An out-of-range row is ignored. Otherwise the list item and the entry go together, which
    // keeps the indices aligned.
    if (row >= entries_.size())
        return;
    ListView_DeleteItem(List(), static_cast<int>(row));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
}

int CInstalledProgramsPage::Ask(const std::wstring& text, UINT style) {
    // The message box is owned by the context's owner if one is set, and otherwise by the page's
    // top-level window.
    return MessageBoxW(context_.owner ? context_.owner : GetAncestor(Handle(), GA_ROOT),
                       text.c_str(), LoadText(IDS_PROGRAMS_CAPTION).c_str(), style);
}

void CInstalledProgramsPage::Uninstall() {
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    // The entry is copied because entries_ may be refreshed or shortened before the finish
    // callback, which holds its own copy, runs.
    const UninstallEntry entry = entries_[static_cast<size_t>(selected)];
    UninstallCommandContext context;
    // Command resolution checks files through the context's file system and reads variables from
    // the page's environment.
    context.fileExists = [this](const std::string& path) {
        return IsPlainFile(context_.files, path);
    };
    context.variable = [this](const std::string& name) {
        return services_.environment.Variable(name);
    };
    context.systemFolder = services_.systemFolder;
    const std::optional<ResolvedCommand> command =
        ResolveUninstallCommand(entry.uninstallCommand, context);
    if (!command) {
        OfferRemovalOfUnstartable(static_cast<size_t>(selected));
        return;
    }
    // Nothing starts that could not be waited for.
    if (context_.operation.Running())
        return;
    HWND owner = context_.owner ? context_.owner : GetAncestor(Handle(), GA_ROOT);
    auto process = std::make_shared<CHandle>();
    // 0 means started; any other code is a failure, apart from the cancelled elevation below.
    const int error = services_.launcher.Start(*command, owner, *process);
    if (error == ERROR_CANCELLED)
        return;  // the user refused the elevation: nothing was tried
    if (error != 0) {
        OfferRemovalOfUnstartable(static_cast<size_t>(selected));
        return;
    }
    // Started, but with no handle to wait on: the entry is checked again at once.
    if (!process->Get()) {
        AfterUninstaller(entry);
        return;
    }
    // The rows may not change while the uninstaller runs: the progress window keeps the
    // program's windows from taking commands until it has ended.
    OperationProgress& progress = context_.operation.Progress();
    // The progress lines are set before the task starts, so the window shows the program's name.
    progress.SetBusy(true);
    progress.SetLine1(entry.displayName);
    progress.SetLine2("");
    LongTask<bool> task;
    task.title = IDS_PROGRAMS_WAITING;
    task.work = [process](IOperationReport<NoPieces>& report) {
        // Polls every 100 ms, checking for cancellation between polls. The finish callback ignores
        // the result.
        while (WaitForSingleObject(process->Get(), 100) == WAIT_TIMEOUT)
            if (report.Cancelled())
                return false;  // the user stopped waiting; the uninstaller runs on
        return true;
    };
    task.finish = [this, entry](bool) {
        waiting_ = false;
        AfterUninstaller(entry);
    };
    // The flag is set before Start. If Start refuses the task, the flag is cleared and the entry
    // is checked at once, as if the wait had ended.
    waiting_ = true;
    if (!context_.operation.Start(std::move(task))) {
        waiting_ = false;
        AfterUninstaller(entry);
    }
}

void CInstalledProgramsPage::AfterUninstaller(const UninstallEntry& entry) {
    // Find the entry again by place: the rows may have been read again meanwhile.
    for (size_t row = 0; row < entries_.size(); ++row) {
        // The entry is matched by place and key path, not by the old row index. If no row matches
        // anymore, nothing happens.
        if (entries_[row].place != entry.place || entries_[row].keyPath != entry.keyPath)
            continue;
        // A key that still exists keeps its row, for example when the uninstaller was cancelled.
        if (!services_.registry.KeyExists(entry.place, entry.keyPath))
            RemoveRow(row);
        return;
    }
}

void CInstalledProgramsPage::OfferRemovalOfUnstartable(size_t row) {
    const std::wstring name = Widen(entries_[row].displayName);
    // The message gets the program name for both of its "%s" placeholders.
    if (Ask(Fill(LoadText(IDS_UNINSTALL_FAILED), {name, name}), MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        DeleteEntryKey(row);
}

void CInstalledProgramsPage::RemoveEntry() {
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    const size_t row = static_cast<size_t>(selected);
    const std::wstring name = Widen(entries_[row].displayName);
    if (Ask(Fill(LoadText(IDS_CONFIRM_REMOVE_PROGRAM), {name}), MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        DeleteEntryKey(row);
}

void CInstalledProgramsPage::DeleteEntryKey(size_t row) {
    const UninstallEntry& entry = entries_[row];
    const int error = services_.registry.DeleteKey(entry.place, entry.keyPath);
    // ERROR_FILE_NOT_FOUND counts as success, because the key is already gone.
    if (error == 0 || error == ERROR_FILE_NOT_FOUND) {
        RemoveRow(row);  // gone now, or already gone
        return;
    }
    std::wstring reason;
    // Subkeys are reported first, ahead of an access-denied reason.
    if (!services_.registry.SubKeys(entry.place, entry.keyPath).empty())
        reason = LoadText(IDS_PROGRAMS_HAS_SUBKEYS);
    else if (error == ERROR_ACCESS_DENIED)
        reason = LoadText(IDS_PROGRAMS_NO_RIGHTS);
    else
        reason = LoadText(IDS_PROGRAMS_OTHER_ERROR);
    // Only the first "%d" is filled with the numeric error code.
    if (reason.find(L"%d") != std::wstring::npos)
        reason.replace(reason.find(L"%d"), 2, std::to_wstring(error));
    // The name and the reason fill the failure message; the row stays.
    Ask(Fill(LoadText(IDS_PROGRAMS_DELETE_FAILED), {Widen(entry.displayName), reason}),
        MB_OK | MB_ICONERROR);
}

}  // namespace tw
