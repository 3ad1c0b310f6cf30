#pragma once
// The temporary-files page: the groups of folders whose contents may go, their sizes, and
// "Удалить Содержимое" for the ticked groups. Counting the sizes and collecting what may go walk
// whole folder trees: both run as long operations behind the progress window, so a large
// temporary folder never stops the window.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cleanup/cleanup_paths.h"
#include "cleanup/collect_contents.h"
#include "cleanup/temp_groups.h"
#include "cleanup/ui/temp_folders_list.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/page_context.h"
#include "platform/environment.h"
#include "platform/registry.h"

namespace tw {

// Where the page reads its groups and what it must never empty; the disk is the context's.
struct TempPageServices {
    IRegistry& registry;
    IEnvironment& environment;
    ProtectedFolders protectedFolders;
    FreeToDeleteProbe isFreeToDelete;
};

class CTempFoldersPage : public CDialog {
  public:
    // Sizes, collection and deletion run through `context`, as the result lists' deletion does.
    CTempFoldersPage(const PageContext& context, TempPageServices services);
    ~CTempFoldersPage() override;

    // Reads the groups again; their sizes are counted now when the page is shown, else when it
    // is next shown.
    void Refresh();
    // Deletes the contents of the ticked groups' folders, then refreshes.
    void DeleteContents();

    const std::vector<TempGroup>& Groups() const { return groups_; }
    CTempFoldersList& List() { return list_; }
    // True while the page's sizes are counted, its folders collected or their contents deleted.
    bool Busy() const { return busy_; }
    // True while rows wait for their sizes: the page is out of sight or other work runs.
    bool SizesPending() const { return sizesPending_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(UINT type, int width, int height) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    struct MeasuredSize {
        size_t row = 0;
        std::uint64_t bytes = 0;
    };

    void ReadGroups();
    // Starts counting when the page is visible and no other long work runs.
    void CountSizesWhenShown();
    void CountSizes();
    // Hands the collected files to the result lists' deletion; links and emptied folders go
    // afterwards, when the user let the files go.
    void DeleteCollected(CleanupPlan plan);
    void EndDeletion(const CleanupPlan& plan, const std::vector<std::string>& links,
                     bool wentAhead);
    void EnableButtons(bool enable);

    PageContext context_;
    TempPageServices services_;
    CTempFoldersList list_;
    AnchorLayout layout_;
    std::vector<TempGroup> groups_;
    bool sizesPending_ = false;  // the rows wait for their sizes
    bool busy_ = false;
};

}  // namespace tw
