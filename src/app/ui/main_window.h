#pragma once
// The main window: six icon buttons over a tab control with the nine pages. It owns the folder
// list and the search-type flags, starts the search, and hides in the tray when minimised.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/ui/help_command.h"
#include "framework/anchor_layout.h"
#include "app/ui/icon_button.h"
#include "app/ui/system_tray.h"
#include "framework/dialog.h"
#include "framework/long_operation.h"
#include "framework/page_context.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/raii.h"
#include "results/result_list_kind.h"
#include "results/ui/result_pages.h"
#include "search/criteria.h"

namespace tw {

class CSearchController;
class CResultPage;
class CResultsFileCommands;

// The tab order of the pages.
enum class Tab : int {
    kMask = 0,
    kSize,
    kIdentical,
    kDate,
    kTemporaryFiles,
    kPrograms,
    kDiskUsage,
    kFind,
    kSystemInfo,
    kCount
};

// The tab that shows a result list.
constexpr Tab TabOf(ResultListKind list) {
    switch (list) {
        case ResultListKind::kMask:
            return Tab::kMask;
        case ResultListKind::kSize:
            return Tab::kSize;
        case ResultListKind::kDuplicates:
            return Tab::kIdentical;
        case ResultListKind::kDate:
            return Tab::kDate;
        case ResultListKind::kFind:
            return Tab::kFind;
    }
    return Tab::kMask;
}

class CMainWindow : public CDialog, public IResultPages {
  public:
    // `commandLine` is the process's whole command line, program path first (UTF-8). The pages
    // act on files through `files` and `operations`.
    CMainWindow(Settings& settings, const SettingsEnvironment& environment, std::string commandLine,
                IFileSystem& files, IFileOperations& operations);
    ~CMainWindow() override;

    // Creates the window and runs it until it closes. Accelerator keys of `accelerators` are
    // applied to every message of the thread before the dialog's own key handling.
    INT_PTR Run(HACCEL accelerators);
    // The run loop's handling of one message before it is dispatched: accelerators first, then
    // the dialogs' keyboard navigation. True when the message was consumed.
    bool PreTranslate(MSG& message, HACCEL accelerators);

    const SearchRequest& Request() const { return request_; }
    SearchRequest& Request() { return request_; }
    Settings& AppSettings() { return settings_; }
    CProgressWindow& Progress() { return operation_.Window(); }
    CLongOperation& Operation() { return operation_; }
    // What the pages, lists and dialogs are built with.
    PageContext Context();
    CSystemTray& Tray() { return tray_; }
    CHelpCommand& Help() { return help_; }
    bool AutoMode() const { return autoMode_; }

    CDialog* Page(Tab tab) const;
    // The result page of tabs 1 to 4 (mask, size, identical, date); null for the others.
    CResultPage* ResultPage(Tab tab) const;
    void SelectTab(Tab tab);
    Tab SelectedTab() const;
    // The save and load of result sets; made on first use (user-interface thread).
    CResultsFileCommands& ResultsFile();

    // The search that OK in the search-parameters dialog starts; tests run it directly.
    void StartSearch();

    // IResultPages.
    CResultPage* PageOf(ResultListKind list) override;
    void ShowPage(ResultListKind list) override;
    void ShowStatus(const std::wstring& text) override;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void SetUpButtons();
    void CreatePages();
    void FitPages();
    void ShowSelectedPage();
    void SelectClickedTab();
    void ApplySavedRectangle();
    void CreateTooltips();
    void ShowSearchMenu();
    void NewSearch();
    void MinimiseToTray();
    void RestoreFromTray();
    void ShowAbout();
    void OpenHelp();
    void EmptyRecycleBin();
    // The preferences over `owner` (this window, or the search dialog).
    void OpenPreferences(HWND owner);
    void Exit(INT_PTR result);
    bool PaintIconic();

    Settings& settings_;
    SettingsEnvironment environment_;
    std::string commandLine_;
    IFileSystem& files_;
    IFileOperations& operations_;
    bool autoMode_ = false;

    SearchRequest request_;
    CHelpCommand help_;
    CIconButton buttons_[6];
    AnchorLayout layout_;
    CSystemTray tray_;
    HWND tooltip_ = nullptr;
    HICON programIcon_ = nullptr;
    HICON programIconSmall_ = nullptr;
    CLongOperation operation_;  // before the pages: what it hands over is dropped, not shown
    std::vector<std::unique_ptr<CDialog>> pages_;
    CResultPage* resultPages_[4] = {};
    std::unique_ptr<CSearchController> search_;
    std::unique_ptr<CResultsFileCommands> resultsFile_;
};

}  // namespace tw
