#include "cleanup/ui/temp_folders_page.h"

#include <algorithm>
#include <string>
#include <utility>

#include "resource.h"
#include "results/ui/file_op_commands.h"

namespace tw {
namespace {

// Posted by the worker: new sizes wait in the queue; the contents are collected.
constexpr UINT kSizesMeasured = WM_APP + 41;
constexpr UINT kContentsCollected = WM_APP + 42;

}  // namespace

CTempFoldersPage::CTempFoldersPage(const PageContext& context, TempPageServices services)
    : CDialog(IDD_PAGE_TEMP_FILES), context_(context), services_(std::move(services)) {}

CTempFoldersPage::~CTempFoldersPage() {
    StopWorker();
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

void CTempFoldersPage::OnDestroy() {
    StopWorker();
}

bool CTempFoldersPage::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_TEMP_REFRESH:
            if (!collecting_)
                Refresh();
            return true;
        case IDC_TEMP_DELETE_CONTENTS:
            if (!collecting_)
                DeleteContents();
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

bool CTempFoldersPage::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message == kSizesMeasured) {
        ShowMeasuredSizes();
        result = 0;
        return true;
    }
    if (message == kContentsCollected) {
        FinishDeletion();
        result = 0;
        return true;
    }
    return false;
}

void CTempFoldersPage::StopWorker() {
    progress_.RequestCancel();
    worker_.Join();
    progress_.ClearCancel();
    // A collection cut short is never deleted.
    if (collecting_) {
        collecting_ = false;
        EnableButtons(true);
    }
}

void CTempFoldersPage::Refresh() {
    StopWorker();
    ++generation_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        measured_.clear();
    }
    groups_ = ReadTempGroups(services_.registry, services_.environment, services_.files,
                             services_.protectedFolders);
    list_.Show(groups_);
    if (groups_.empty())
        return;
    std::vector<std::vector<std::string>> folders;
    for (const TempGroup& group : groups_)
        folders.push_back(group.folders);
    const unsigned generation = generation_;
    HWND page = Handle();
    IFileSystem& files = services_.files;
    worker_.Start(
        [this, folders = std::move(folders), generation, page, &files] {
            for (size_t row = 0; row < folders.size() && !progress_.CancelRequested(); ++row) {
                std::uint64_t bytes = 0;
                for (const std::string& folder : folders[row])
                    bytes += CleanupFolderSize(files, folder, progress_);
                if (progress_.CancelRequested())
                    break;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    measured_.push_back({generation, row, bytes});
                }
                PostMessageW(page, kSizesMeasured, 0, 0);
            }
        },
        THREAD_PRIORITY_BELOW_NORMAL);
}

void CTempFoldersPage::ShowMeasuredSizes() {
    std::vector<MeasuredSize> sizes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sizes.swap(measured_);
    }
    for (const MeasuredSize& size : sizes) {
        if (size.generation != generation_ || size.row >= groups_.size())
            continue;
        groups_[size.row].size = size.bytes;
        list_.ShowSize(size.row, size.bytes);
    }
}

void CTempFoldersPage::EnableButtons(bool enable) {
    EnableWindow(Item(IDC_TEMP_DELETE_CONTENTS), enable);
    EnableWindow(Item(IDC_TEMP_REFRESH), enable);
}

void CTempFoldersPage::DeleteContents() {
    std::vector<std::string> folders;
    for (size_t row = 0; row < groups_.size(); ++row)
        if (list_.IsChecked(row))
            folders.insert(folders.end(), groups_[row].folders.begin(), groups_[row].folders.end());
    if (folders.empty())
        return;
    StopWorker();
    // The folders were checked when they were read; one that has since become a link or been
    // replaced is checked again before anything below it is taken.
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [this](const std::string& folder) {
                                     DirEntry info;
                                     return IsRefusedCleanupFolder(folder,
                                                                   services_.protectedFolders) ||
                                            !services_.files.GetInfo(folder, info) ||
                                            !(info.attributes & kAttrDirectory) ||
                                            (info.attributes & kAttrReparsePoint);
                                 }),
                  folders.end());
    plan_ = CleanupPlan{};
    collecting_ = true;
    EnableButtons(false);
    HWND page = Handle();
    worker_.Start(
        [this, folders = std::move(folders), page] {
            CleanupPlan plan;
            for (const std::string& folder : folders) {
                if (progress_.CancelRequested())
                    break;
                CollectContents(services_.files, folder, services_.isFreeToDelete, progress_, plan);
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                plan_ = std::move(plan);
            }
            PostMessageW(page, kContentsCollected, 0, 0);
        },
        THREAD_PRIORITY_BELOW_NORMAL);
}

void CTempFoldersPage::FinishDeletion() {
    if (!collecting_)
        return;
    worker_.Join();
    CleanupPlan plan;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        plan = std::move(plan_);
        plan_ = CleanupPlan{};
    }
    const bool cancelled = progress_.CancelRequested();
    progress_.ClearCancel();
    // Links never reach the shell, which may walk into what a link points to; they are removed
    // as links once the user has let the files go.
    std::vector<std::string> files;
    std::vector<std::string> links;
    for (std::string& entry : plan.entries) {
        DirEntry info;
        const bool link =
            services_.files.GetInfo(entry, info) && (info.attributes & kAttrReparsePoint);
        (link ? links : files).push_back(std::move(entry));
    }
    if (cancelled || files.empty()) {
        EndDeletion(plan, links, !cancelled);
        return;
    }
    const PageContext deletion{context_.settings, context_.operation, services_.files,
                               services_.operations, context_.owner};
    DeletePaths(files, deletion,
                [this, plan = std::move(plan), links = std::move(links)](bool wentAhead) {
                    EndDeletion(plan, links, wentAhead);
                });
}

void CTempFoldersPage::EndDeletion(const CleanupPlan& plan, const std::vector<std::string>& links,
                                   bool wentAhead) {
    // Emptied subfolders go deepest first, each only when nothing is left in it; a plain
    // folder removal fails on anything that still holds a file.
    if (wentAhead)
        for (const std::string& link : links)
            services_.operations.DeleteEntry(link);
    if (wentAhead)
        for (const std::string& folder : plan.folders)
            services_.operations.RemoveFolder(folder);
    collecting_ = false;
    EnableButtons(true);
    Refresh();
}

}  // namespace tw
