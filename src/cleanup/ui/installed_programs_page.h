#pragma once
// The installed-programs page: the add-or-remove list of the machine (both registry views) and
// of the current user, the uninstaller of a program started and waited for, and an entry
// removed from the list on request. The wait for an uninstaller is long work: the program's
// windows take no commands meanwhile, but its message loop keeps running.
#include <windows.h>

#include <string>
#include <vector>

#include "cleanup/uninstall_entries.h"
#include "cleanup/ui/process_launcher.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/page_context.h"
#include "platform/environment.h"
#include "platform/registry.h"

namespace tw {

// Where the page reads its list and how it starts an uninstaller; the disk is the context's.
struct ProgramsPageServices {
    IRegistry& registry;
    IEnvironment& environment;
    IProcessLauncher& launcher;
    std::string systemFolder;  // where MsiExec and rundll32 live
};

class CInstalledProgramsPage : public CDialog {
  public:
    CInstalledProgramsPage(const PageContext& context, ProgramsPageServices services);
    ~CInstalledProgramsPage() override;

    void Refresh();
    // Command 312 and 313 on the selected row; nothing without one.
    void Uninstall();
    void RemoveEntry();

    const std::vector<UninstallEntry>& Entries() const { return entries_; }
    HWND List() const;
    void Select(size_t row);
    // True while the page waits for an uninstaller it started.
    bool Waiting() const { return waiting_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(UINT type, int width, int height) override;
    void OnOK() override {}
    void OnCancel() override {}

  private:
    int SelectedRow() const;
    void RemoveRow(size_t row);
    // The uninstaller of `entry` has ended (or the wait was cancelled): its row goes when its key
    // went with it.
    void AfterUninstaller(const UninstallEntry& entry);
    // The entry's key deleted where it lives; the row goes when it is gone. A failure is told.
    void DeleteEntryKey(size_t row);
    // Message 163: offers to remove the entry of a program that cannot be started.
    void OfferRemovalOfUnstartable(size_t row);
    int Ask(const std::wstring& text, UINT style);

    PageContext context_;
    ProgramsPageServices services_;
    AnchorLayout layout_;
    std::vector<UninstallEntry> entries_;
    bool waiting_ = false;
};

}  // namespace tw
