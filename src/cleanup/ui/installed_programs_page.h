#pragma once
// The installed-programs page: the add-or-remove list of the machine (both registry views) and
// of the current user, the uninstaller of a program started and waited for, and an entry
// removed from the list on request.
#include <windows.h>

#include <string>
#include <vector>

#include "cleanup/uninstall_entries.h"
#include "cleanup/ui/process_launcher.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace tw {

struct ProgramsPageServices {
    IRegistry& registry;
    IEnvironment& environment;
    IFileSystem& files;
    IProcessLauncher& launcher;
    std::string systemFolder;  // where MsiExec and rundll32 live
};

class CInstalledProgramsPage : public CDialog {
  public:
    explicit CInstalledProgramsPage(ProgramsPageServices services);

    void Refresh();
    // Command 312 and 313 on the selected row; nothing without one.
    void Uninstall();
    void RemoveEntry();

    const std::vector<UninstallEntry>& Entries() const { return entries_; }
    HWND List() const;
    void Select(size_t row);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(UINT type, int width, int height) override;
    void OnOK() override {}
    void OnCancel() override {}

  private:
    int SelectedRow() const;
    void RemoveRow(size_t row);
    // The entry's key deleted where it lives; the row goes when it is gone. A failure is told.
    void DeleteEntryKey(size_t row);
    // Message 163: offers to remove the entry of a program that cannot be started.
    void OfferRemovalOfUnstartable(size_t row);
    int Ask(const std::wstring& text, UINT style);

    ProgramsPageServices services_;
    AnchorLayout layout_;
    std::vector<UninstallEntry> entries_;
    bool waiting_ = false;
};

}  // namespace tw
