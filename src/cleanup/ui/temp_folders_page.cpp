#include "cleanup/ui/temp_folders_page.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "framework/long_operation.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "resource.h"
#include "results/ui/file_op_commands.h"

namespace tw {
namespace {

// Posted when the page has been shown: counting starts once the showing is over.
constexpr UINT kCountWhenShown = WM_APP + 41;

}  // namespace

CTempFoldersPage::CTempFoldersPage(const PageContext& context, TempPageServices services)
    : CDialog(IDD_PAGE_TEMP_FILES), context_(context), services_(std::move(services)) {}

CTempFoldersPage::~CTempFoldersPage() {
    // A task of this page reads what the page holds and reports to it: it ends first.
    if (busy_)
        context_.operation.Abandon();
}

bool CTempFoldersPage::OnInitDialog() {
    list_.Attach(Item(IDC_CLEANUP_LIST));
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_CLEANUP_LIST), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    Refresh();
    return true;
}

void CTempFoldersPage::OnSize(UINT, int, int) {
    layout_.Resize();
    list_.FitColumns();
}

bool CTempFoldersPage::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_TEMP_REFRESH:
            Refresh();
            return true;
        case IDC_TEMP_DELETE_CONTENTS:
            DeleteContents();
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

bool CTempFoldersPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const bool shown = (message == WM_SHOWWINDOW && wParam) ||
                       (message == WM_WINDOWPOSCHANGED &&
                        (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW));
    if (shown && sizesPending_)
        PostMessageW(Handle(), kCountWhenShown, 0, 0);
    if (message == kCountWhenShown) {
        CountSizesWhenShown();
        result = 0;
        return true;
    }
    return false;
}

void CTempFoldersPage::Refresh() {
    if (busy_)
        return;
    groups_ = ReadTempGroups(services_.registry, services_.environment, context_.files,
                             services_.protectedFolders);
    list_.Show(groups_);
    sizesPending_ = !groups_.empty();
    CountSizesWhenShown();
}

void CTempFoldersPage::CountSizesWhenShown() {
    // A page out of sight waits; so does one whose counting would have to wait for other work.
    if (sizesPending_ && !busy_ && IsWindowVisible(Handle()) && !context_.operation.Running())
        CountSizes();
}

void CTempFoldersPage::CountSizes() {
    std::vector<std::vector<std::string>> folders;
    std::vector<std::string> names;
    for (const TempGroup& group : groups_) {
        folders.push_back(group.folders);
        names.push_back(group.name);
    }
    OperationProgress& progress = context_.operation.Progress();
    progress.SetBusy(false);
    progress.SetRange(0, static_cast<std::uint32_t>(folders.size()));
    progress.SetLine1("");
    progress.SetLine2("");

    LongTask<bool, MeasuredSize> task;
    task.title = IDS_TEMP_COUNTING;
    task.priority = THREAD_PRIORITY_BELOW_NORMAL;
    task.work = [folders = std::move(folders), names = std::move(names),
                 &files = context_.files](IOperationReport<MeasuredSize>& report) {
        for (size_t row = 0; row < folders.size(); ++row) {
            report.Progress().SetLine1(names[row]);
            std::uint64_t bytes = 0;
            for (const std::string& folder : folders[row])
                bytes += CleanupFolderSize(files, folder, report.Progress());
            if (report.Cancelled())
                return false;
            report.HandOver({row, bytes});
            report.Progress().Advance();
        }
        return true;
    };
    task.receive = [this](MeasuredSize&& size) {
        if (size.row >= groups_.size())
            return;
        groups_[size.row].size = size.bytes;
        list_.ShowSize(size.row, size.bytes);
    };
    task.finish = [this](bool counted) {
        busy_ = false;
        sizesPending_ = false;
        if (counted)
            return;
        // Cancelled: the rows not reached show no size rather than a count that never ends.
        for (size_t row = 0; row < groups_.size(); ++row)
            if (groups_[row].size == 0)
                list_.ShowUncounted(row);
    };
    busy_ = true;
    if (!context_.operation.Start(std::move(task)))
        busy_ = false;
}

void CTempFoldersPage::EnableButtons(bool enable) {
    EnableWindow(Item(IDC_TEMP_DELETE_CONTENTS), enable);
    EnableWindow(Item(IDC_TEMP_REFRESH), enable);
}

void CTempFoldersPage::DeleteContents() {
    if (busy_)
        return;
    std::vector<std::string> folders;
    for (size_t row = 0; row < groups_.size(); ++row)
        if (list_.IsChecked(row))
            folders.insert(folders.end(), groups_[row].folders.begin(), groups_[row].folders.end());
    if (folders.empty())
        return;
    // The folders were checked when they were read; one that has since become a link or been
    // replaced is checked again before anything below it is taken.
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [this](const std::string& folder) {
                                     DirEntry info;
                                     return IsRefusedCleanupFolder(folder,
                                                                   services_.protectedFolders) ||
                                            !context_.files.GetInfo(folder, info) ||
                                            !(info.attributes & kAttrDirectory) ||
                                            (info.attributes & kAttrReparsePoint);
                                 }),
                  folders.end());
    OperationProgress& progress = context_.operation.Progress();
    progress.SetBusy(true);
    progress.SetLine1("");
    progress.SetLine2("");

    LongTask<CleanupPlan> task;
    task.title = IDS_TEMP_COLLECTING;
    task.priority = THREAD_PRIORITY_BELOW_NORMAL;
    task.work = [folders = std::move(folders), &files = context_.files,
                 probe = services_.isFreeToDelete](IOperationReport<NoPieces>& report) {
        CleanupPlan plan;
        for (const std::string& folder : folders) {
            if (report.Cancelled())
                break;
            CollectContents(files, folder, probe, report.Progress(), plan);
        }
        // A collection cut short is never deleted.
        return report.Cancelled() ? CleanupPlan{} : plan;
    };
    task.finish = [this](CleanupPlan&& plan) { DeleteCollected(std::move(plan)); };
    busy_ = true;
    EnableButtons(false);
    if (context_.operation.Start(std::move(task)))
        return;
    busy_ = false;
    EnableButtons(true);
}

void CTempFoldersPage::DeleteCollected(CleanupPlan plan) {
    // Links never reach the shell, which may walk into what a link points to; they are removed
    // as links once the user has let the files go.
    std::vector<std::string> files;
    std::vector<std::string> links;
    for (std::string& entry : plan.entries) {
        DirEntry info;
        const bool link =
            context_.files.GetInfo(entry, info) && (info.attributes & kAttrReparsePoint);
        (link ? links : files).push_back(std::move(entry));
    }
    plan.entries.clear();
    if (files.empty()) {
        EndDeletion(plan, links, true);
        return;
    }
    auto kept = std::make_shared<std::pair<CleanupPlan, std::vector<std::string>>>(
        std::move(plan), std::move(links));
    DeletePaths(files, context_, [this, kept](bool wentAhead) {
        EndDeletion(kept->first, kept->second, wentAhead);
    });
}

void CTempFoldersPage::EndDeletion(const CleanupPlan& plan, const std::vector<std::string>& links,
                                   bool wentAhead) {
    // Emptied subfolders go deepest first, each only when nothing is left in it; a plain
    // folder removal fails on anything that still holds a file.
    if (wentAhead) {
        for (const std::string& link : links)
            context_.operations.DeleteEntry(link);
        for (const std::string& folder : plan.folders)
            context_.operations.RemoveFolder(folder);
    }
    busy_ = false;
    EnableButtons(true);
    Refresh();
}

}  // namespace tw
