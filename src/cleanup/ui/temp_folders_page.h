#pragma once
// The temporary-files page: the groups of folders whose contents may go, their sizes counted on
// a worker thread, and "Удалить Содержимое" for the ticked groups.
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "app/settings.h"
#include "base/operation_progress.h"
#include "cleanup/cleanup_paths.h"
#include "cleanup/collect_contents.h"
#include "cleanup/temp_groups.h"
#include "cleanup/ui/temp_folders_list.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/page_context.h"
#include "framework/worker_thread.h"
#include "platform/environment.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace tw {

// Where the page reads its groups and how it changes the disk.
struct TempPageServices {
    IRegistry& registry;
    IEnvironment& environment;
    IFileSystem& files;
    IFileOperations& operations;
    ProtectedFolders protectedFolders;
    FreeToDeleteProbe isFreeToDelete;
};

class CTempFoldersPage : public CDialog {
  public:
    // The deletion asks and shows its progress as the result lists' does, through `context`.
    CTempFoldersPage(const PageContext& context, TempPageServices services);
    ~CTempFoldersPage() override;

    // Reads the groups again and starts counting their sizes.
    void Refresh();
    // Deletes the contents of the ticked groups' folders, then refreshes.
    void DeleteContents();

    const std::vector<TempGroup>& Groups() const { return groups_; }
    CTempFoldersList& List() { return list_; }
    // True while sizes are counted or the contents collected.
    bool Busy() const { return worker_.Running() || collecting_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    struct MeasuredSize {
        unsigned generation;
        size_t row;
        std::uint64_t bytes;
    };

    void StopWorker();
    void ShowMeasuredSizes();
    void FinishDeletion();
    // Removes the links and the emptied folders when the files went, then refreshes.
    void EndDeletion(const CleanupPlan& plan, const std::vector<std::string>& links,
                     bool wentAhead);
    void EnableButtons(bool enable);

    PageContext context_;
    TempPageServices services_;
    CTempFoldersList list_;
    AnchorLayout layout_;
    std::vector<TempGroup> groups_;

    CWorkerThread worker_;
    OperationProgress progress_;  // its cancel flag stops the worker
    unsigned generation_ = 0;     // sizes of an older refresh are dropped
    std::mutex mutex_;            // guards what the worker hands over
    std::vector<MeasuredSize> measured_;
    CleanupPlan plan_;
    bool collecting_ = false;
};

}  // namespace tw
