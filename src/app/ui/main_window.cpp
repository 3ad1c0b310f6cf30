/*
 * Implements the main window: a modeless dialog that runs its own message loop. It hosts a toolbar
 * of icon buttons, a tray icon and a tab control with one page per Tab, and it routes commands to
 * search, result files, preferences, help and About. The Settings record is shared by reference,
 * and pages get it through Context together with the long-operation object and the file services.
 * The search controller and the result-file commands are built on first use. The long operation is
 * abandoned before the window ends, and OnDestroy stores the window rectangle and saves the
 * settings.
 */
#include "app/ui/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "app/command_line_reader.h"
#include "app/ui/about_dialog.h"
#include "app/ui/placeholder_page.h"
#include "cleanup/ui/installed_programs_page.h"
#include "cleanup/ui/system_protected_folders.h"
#include "cleanup/ui/temp_folders_page.h"
#include "platform/delete_probe.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_registry.h"
#include "preferences/ui/preferences_command.h"
#include "results/ui/results_file_commands.h"
#include "search_setup/ui/search_params_dialog.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_page.h"
#include "search/ui/find_page.h"
#include "search/ui/search_controller.h"
#include "sysinfo/ui/disk_usage_page.h"
#include "sysinfo/ui/system_info_page.h"

namespace tw {
namespace {

// Minimum size in pixels, used both for WM_GETMINMAXINFO and when placing a saved rectangle.
constexpr int kMinimumWidth = 540;
constexpr int kMinimumHeight = 432;
// Private message posted at the end of initialisation to open the search dialog in auto-start
// mode.
constexpr UINT kRunAutoStart = WM_APP + 20;

// GetSystemDirectoryW returns 0 on failure, or a size of at least MAX_PATH when the buffer is too
// small. In both cases the result here is "".
std::string SystemFolder() {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? Narrow(folder) : std::string();
}

// An anchor of 0 leaves the button out of the layout, so it keeps its place from the template.
struct ButtonInfo {
    int id;
    UINT icon;
    UINT hotIcon;
    UINT tip;
    unsigned anchor;
};

// Order matters: SetUpButtons pairs buttons_[i] with kButtons[i].
constexpr ButtonInfo kButtons[] = {
    {IDC_BTN_SEARCH, IDI_SEARCH, IDI_SEARCH_HOT, IDS_TIP_SEARCH, 0},
    {IDC_BTN_SETTINGS, IDI_SETTINGS, IDI_SETTINGS_HOT, IDS_TIP_SETTINGS, 0},
    {IDC_BTN_RECYCLE, IDI_RECYCLE, IDI_RECYCLE_HOT, IDS_TIP_RECYCLE, 0},
    {IDC_BTN_HELP, IDI_HELP, IDI_HELP_HOT, IDS_TIP_HELP, kAnchorRight},
    {IDC_BTN_ABOUT, IDI_ABOUT, IDI_ABOUT_HOT, IDS_TIP_ABOUT, kAnchorRight},
    {IDC_BTN_EXIT, IDI_EXIT, IDI_EXIT_HOT, IDS_TIP_EXIT, kAnchorRight},
};

struct PageInfo {
    UINT caption;
    UINT templateId;
};

// Position i is both the tab's index in the control and the Tab value it stands for. The
// static_assert checks only the count, not the order.
constexpr PageInfo kPages[] = {
    {IDS_SEARCH_BY_MASK, IDD_PAGE_RESULTS},     {IDS_SEARCH_BY_SIZE, IDD_PAGE_RESULTS},
    {IDS_SEARCH_IDENTICAL, IDD_PAGE_RESULTS},   {IDS_SEARCH_BY_DATE, IDD_PAGE_RESULTS},
    {IDS_TEMPORARY_FILES, IDD_PAGE_TEMP_FILES}, {IDS_INSTALLED_PROGRAMS, IDD_PAGE_PROGRAMS},
    {IDS_ANALYSIS, IDD_PAGE_DISK_USAGE},        {IDS_FIND, IDD_PAGE_FIND},
    {IDS_SYSTEM_INFO, IDD_PAGE_SYSINFO},
};
static_assert(std::size(kPages) == static_cast<size_t>(Tab::kCount));

// The work areas of the monitors attached now (each without its task bars).
std::vector<WindowRect> MonitorWorkAreas() {
    std::vector<WindowRect> areas;
    // A lambda without captures converts to the enumeration callback, and the vector travels
    // through LPARAM. A monitor whose information cannot be read is skipped. Returning TRUE keeps
    // the enumeration going.
    const auto add = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info)) {
            const RECT& work = info.rcWork;
            reinterpret_cast<std::vector<WindowRect>*>(data)->push_back(
                {work.left, work.top, work.right, work.bottom});
        }
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace

// Only references are stored: the settings, environment, file system and operations must outlive
// the window.
CMainWindow::CMainWindow(Settings& settings, const SettingsEnvironment& environment,
                         std::string commandLine, IFileSystem& files, IFileOperations& operations)
    : CDialog(IDD_MAIN),
      settings_(settings),
      environment_(environment),
      commandLine_(std::move(commandLine)),
      files_(files),
      operations_(operations) {}

CMainWindow::~CMainWindow() {
    // A long task works on the pages and the settings: it ends before they go.
    operation_.Abandon();
    Destroy();
}

// Handle() is read at the time of the call. In the code shown, Context is called only once the
// window exists, so pages and helpers get a real handle.
PageContext CMainWindow::Context() {
    return PageContext{settings_, operation_, files_, operations_, Handle()};
}

// Returns -1 when the dialog cannot be created. The loop ends once the window is gone (Handle()
// null) or GetMessageW returns 0 for WM_QUIT or -1 for an error.
INT_PTR CMainWindow::Run(HACCEL accelerators) {
    if (!Create(nullptr))
        return -1;
    if (!IsWindowVisible(Handle()))
        ShowWindow(Handle(), SW_SHOW);
    MSG message;
    while (Handle() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message, accelerators))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return Result();
}

// Accelerators apply only while the main window is enabled. After them, the progress window gets
// its dialog keys, then the main dialog.
bool CMainWindow::PreTranslate(MSG& message, HACCEL accelerators) {
    if (!Handle())
        return false;
    if (accelerators && IsWindowEnabled(Handle()) &&
        TranslateAcceleratorW(Handle(), accelerators, &message))
        return true;
    if (Progress().Handle() && IsDialogMessageW(Progress().Handle(), &message))
        return true;
    return IsDialogMessageW(Handle(), &message) != FALSE;
}

bool CMainWindow::OnInitDialog() {
    // Shared icons are owned by the system and are never freed here.
    programIcon_ = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_PROGRAM),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_SHARED));
    programIconSmall_ = static_cast<HICON>(
        LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon_));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIconSmall_));

    // Auto-start skips the splash and the stored folders, takes its folders from the command line
    // and opens the search itself.
    autoMode_ = IsAutoStart(commandLine_);
    std::unique_ptr<CSplashWindow> splash;
    if (!autoMode_) {
        splash = std::make_unique<CSplashWindow>();
        if (splash->Create(Handle())) {
            ShowWindow(splash->Handle(), SW_SHOW);
            UpdateWindow(splash->Handle());
        }
    }

    SetUpButtons();

    // Without a tray (no shell running) the program still works: minimising then minimises.
    if (tray_.Create(Handle(), WM_TRAY_NOTIFY, L"Tidewrack", LoadIconW(nullptr, IDI_INFORMATION),
                     IDR_MENU_TRAY)) {
        // The tray icon exists from the start but shows only while the window is minimised to the
        // tray.
        tray_.HideIcon();
        tray_.SetDefaultMenuItem(0, true);
        tray_.SetIcon(programIconSmall_);
    }

    // Only the tab control and the right-anchored buttons follow resizing.
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_MAIN_TABS), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    for (const ButtonInfo& button : kButtons)
        if (button.anchor)
            layout_.Add(Item(button.id), button.anchor);

    // Created before the pages, because Context hands operation_ to each of them.
    operation_.Create(Handle());

    CreatePages();

    // Runs after the layout and pages exist, because moving the window sends WM_SIZE, which
    // resizes both.
    if (settings_.general.saveWindowPos)
        ApplySavedRectangle();
    if (!autoMode_ && settings_.general.saveLastSearch)
        request_.folders = settings_.lastSearch.folders;

    CreateTooltips();

    if (autoMode_) {
        for (std::string& folder : AutoStartFolders(commandLine_))
            request_.folders.push_back(std::move(folder));
        // The search dialog opens once the window is up and its initialisation has finished.
        PostMessageW(Handle(), kRunAutoStart, 0, 0);
    }
    return true;
}

void CMainWindow::SetUpButtons() {
    for (size_t i = 0; i < std::size(kButtons); ++i)
        buttons_[i].Attach(Item(kButtons[i].id), kButtons[i].icon, kButtons[i].hotIcon);
}

void CMainWindow::CreatePages() {
    HWND tabs = Item(IDC_MAIN_TABS);
    // Pages are dialogs inside the tab control: keyboard navigation must descend into them.
    SetWindowLongPtrW(tabs, GWL_EXSTYLE,
                      GetWindowLongPtrW(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    for (size_t i = 0; i < std::size(kPages); ++i) {
        std::wstring caption = LoadText(kPages[i].caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        std::unique_ptr<CDialog> page;
        // The identical-files tab is tested first because its index also lies below
        // std::size(resultPages_). Any index not matched gets a placeholder page.
        if (static_cast<Tab>(i) == Tab::kIdentical)
            page = std::make_unique<CDuplicatesPage>(Context());
        else if (i < std::size(resultPages_))
            page = std::make_unique<CResultPage>(Context());
        else if (static_cast<Tab>(i) == Tab::kDiskUsage)
            page = std::make_unique<CDiskUsagePage>(Context());
        else if (static_cast<Tab>(i) == Tab::kFind)
            page = std::make_unique<CFindPage>(Context());
        else if (static_cast<Tab>(i) == Tab::kTemporaryFiles)
            page = std::make_unique<CTempFoldersPage>(
                Context(), TempPageServices{SystemRegistry(), SystemEnvironment(),
                                            SystemProtectedFolders(), IsFreeToDelete});
        else if (static_cast<Tab>(i) == Tab::kPrograms)
            page = std::make_unique<CInstalledProgramsPage>(
                Context(), ProgramsPageServices{SystemRegistry(), SystemEnvironment(),
                                                SystemProcessLauncher(), SystemFolder()});
        else if (static_cast<Tab>(i) == Tab::kSystemInfo)
            page = std::make_unique<CSystemInfoPage>();
        else
            page = std::make_unique<CPlaceholderPage>(kPages[i].templateId);
        // Every index below std::size(resultPages_), the duplicates page included, is recorded as
        // a CResultPage.
        if (i < std::size(resultPages_))
            resultPages_[i] = static_cast<CResultPage*>(page.get());
        page->Create(tabs);
        pages_.push_back(std::move(page));
    }
    // Selects the first tab before fitting and showing the pages.
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    FitPages();
    ShowSelectedPage();
}

// TCM_ADJUSTRECT with FALSE shrinks the tab control's client rectangle to its display area below
// the tabs. Pages are children of the tab control, so they use its client coordinates.
void CMainWindow::FitPages() {
    HWND tabs = Item(IDC_MAIN_TABS);
    RECT area{};
    GetClientRect(tabs, &area);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (const auto& page : pages_)
        if (page->Handle())
            SetWindowPos(page->Handle(), nullptr, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows only the page of the selected tab and hides all the others.
void CMainWindow::ShowSelectedPage() {
    const int selected = static_cast<int>(SelectedTab());
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]->Handle())
            ShowWindow(pages_[i]->Handle(), static_cast<int>(i) == selected ? SW_SHOW : SW_HIDE);
}

// Returns null for an index past the pages made so far.
CDialog* CMainWindow::Page(Tab tab) const {
    const auto index = static_cast<size_t>(tab);
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

CResultPage* CMainWindow::ResultPage(Tab tab) const {
    const auto index = static_cast<size_t>(tab);
    return index < std::size(resultPages_) ? resultPages_[index] : nullptr;
}

CResultsFileCommands& CMainWindow::ResultsFile() {
    if (!resultsFile_)
        resultsFile_ = std::make_unique<CResultsFileCommands>(Context(), *this);
    return *resultsFile_;
}

// The find list has no page here, so PageOf returns null for it.
CResultPage* CMainWindow::PageOf(ResultListKind list) {
    return list == ResultListKind::kFind ? nullptr : ResultPage(TabOf(list));
}

void CMainWindow::ShowPage(ResultListKind list) {
    SelectTab(TabOf(list));
}

// Status text goes to the tray icon's tooltip.
void CMainWindow::ShowStatus(const std::wstring& text) {
    tray_.SetTooltip(text);
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so the page is switched here directly.
void CMainWindow::SelectTab(Tab tab) {
    SendMessageW(Item(IDC_MAIN_TABS), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    ShowSelectedPage();
}

Tab CMainWindow::SelectedTab() const {
    const auto selected = SendMessageW(Item(IDC_MAIN_TABS), TCM_GETCURSEL, 0, 0);
    // TCM_GETCURSEL returns -1 when no tab is selected. The first tab, kMask, stands in for it.
    return selected < 0 ? Tab::kMask : static_cast<Tab>(selected);
}

// The placed rectangle comes from the saved one, the work areas of the monitors attached now and
// the minimum size. SWP_SHOWWINDOW also shows the window.
void CMainWindow::ApplySavedRectangle() {
    const WindowRect placed =
        PlaceWindow(settings_.window, MonitorWorkAreas(), {kMinimumWidth, kMinimumHeight});
    SetWindowPos(Handle(), HWND_TOP, placed.left, placed.top, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_SHOWWINDOW);
}

// If the tooltip window cannot be made, the buttons simply have no tips.
void CMainWindow::CreateTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                               nullptr, ResourceModule(), nullptr);
    if (!tooltip_)
        return;
    for (const ButtonInfo& button : kButtons) {
        std::wstring text = LoadText(button.tip);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // TTF_IDISHWND makes uId the button's handle. TTF_SUBCLASS lets the tooltip see the
        // button's mouse messages without relaying them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Item(button.id));
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
}

// The exit button and the tray's Exit end with IDOK, and the close box ends with IDCANCEL.
bool CMainWindow::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_BTN_SEARCH:
            ShowSearchMenu();
            return true;
        case ID_NEW_SEARCH:
            NewSearch();
            return true;
        case IDC_BTN_ABOUT:
            ShowAbout();
            return true;
        case IDC_BTN_HELP:
            OpenHelp();
            return true;
        case IDC_BTN_EXIT:
        case ID_TRAY_EXIT:
            Exit(IDOK);
            return true;
        case ID_TRAY_OPEN:
            RestoreFromTray();
            return true;
        case ID_LOAD_RESULTS:
            ResultsFile().LoadCommand();
            return true;
        case ID_SAVE_RESULTS:
            ResultsFile().SaveCommand();
            return true;
        case IDC_BTN_RECYCLE:
            EmptyRecycleBin();
            return true;
        case IDC_BTN_SETTINGS:
            OpenPreferences(Handle());
            return true;
        case IDOK:
        case IDCANCEL:
            // Enter and Esc on a page do not close the program: the results on screen would go.
            // The close box and Alt+F4 arrive as WM_CLOSE.
            return true;
        default:
            return CDialog::OnCommand(id, code, control);
    }
}

// Only notifications from the tab control are handled here. Returning false leaves the rest to the
// default handling.
bool CMainWindow::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom != IDC_MAIN_TABS)
        return false;
    if (header->code == TCN_SELCHANGE) {
        ShowSelectedPage();
    } else if (header->code == NM_CLICK) {
        SelectClickedTab();
    } else {
        return false;
    }
    result = 0;
    return true;
}

void CMainWindow::SelectClickedTab() {
    // Wine's tab control, once the arrow keys have changed its tab, announces a change on a
    // click but keeps the old tab: the tab under the pointer is chosen here when it did not.
    HWND tabs = Item(IDC_MAIN_TABS);
    const DWORD at = GetMessagePos();
    TCHITTESTINFO hit{};
    // The casts to short keep negative coordinates, as found on monitors left of or above the
    // primary one.
    hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(tabs, &hit.pt);
    const auto clicked = SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // TCM_HITTEST gives -1 when the click is not on a tab.
    if (clicked < 0 || clicked == SendMessageW(tabs, TCM_GETCURSEL, 0, 0))
        return;
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(clicked), 0);
    ShowSelectedPage();
}

void CMainWindow::OnSize(UINT type, int, int) {
    // Nothing is laid out while the window is minimised, because its client area has no useful
    // size then.
    if (type == SIZE_MINIMIZED)
        return;
    layout_.Resize();
    FitPages();
}

// Returning false passes the message on to the default dialog handling.
bool CMainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {kMinimumWidth, kMinimumHeight};
            result = 0;
            return true;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Only the toolbar buttons are drawn here. Any other owner-drawn item falls through.
            for (const CIconButton& button : buttons_)
                if (button.Handle() == item->hwndItem) {
                    button.Draw(*item);
                    result = TRUE;
                    return true;
                }
            return false;
        }
        case WM_SYSCOMMAND:
            // The low four bits of wParam are used by the system, hence the 0xFFF0 mask. Without a
            // tray icon, minimising works as usual.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && tray_.Created()) {
                MinimiseToTray();
                result = 0;
                return true;
            }
            return false;
        case WM_CLOSE:
            Exit(IDCANCEL);
            result = 0;
            return true;
        case WM_TRAY_NOTIFY:
            tray_.OnNotify(wParam, lParam);
            result = 0;
            return true;
        case WM_PAINT:
            // Handled only while iconic. Otherwise the default painting runs.
            return IsIconic(Handle()) && PaintIconic();
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<LRESULT>(programIcon_);
            return true;
        case kRunAutoStart:
            NewSearch();
            result = 0;
            return true;
        default:
            return false;
    }
}

bool CMainWindow::PaintIconic() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(Handle(), &client);
    // Centres the icon. For example, a client 36 wide with a 32-wide icon draws it at (36 - 32 +
    // 1) / 2 = 2.
    DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
             (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, programIcon_);
    EndPaint(Handle(), &paint);
    return true;
}

void CMainWindow::ShowSearchMenu() {
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(IDR_MENU_SEARCH)));
    if (!menu)
        return;
    RECT button{};
    GetWindowRect(Item(IDC_BTN_SEARCH), &button);
    // The menu opens below the button's bottom-left corner, in screen coordinates. Its choices,
    // such as ID_NEW_SEARCH, come back to OnCommand.
    TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                   button.bottom, 0, Handle(), nullptr);
}

void CMainWindow::NewSearch() {
    // The window's folders, and the kinds of the last search when the settings keep it.
    SearchRequest preset =
        settings_.general.saveLastSearch ? settings_.lastSearch : SearchRequest{};
    // The folders always come from the window's request.
    preset.folders = request_.folders;
    CSearchParamsDialog dialog(files_, std::move(preset));
    dialog.SetPreferencesAction([this](HWND owner) { OpenPreferences(owner); });
    // On cancel, both request_ and the stored last search stay as they were.
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    request_ = dialog.Request();
    if (settings_.general.saveLastSearch)
        settings_.lastSearch = request_;
    StartSearch();
}

void CMainWindow::StartSearch() {
    // Built on the first search and reused for the later ones.
    if (!search_)
        search_ = std::make_unique<CSearchController>(Context(), *this);
    search_->Start(request_);
}

void CMainWindow::Exit(INT_PTR result) {
    // A long task still running (say, from the tray) stops and ends before anything goes.
    operation_.Abandon();
    EndDialog(result);
}

void CMainWindow::MinimiseToTray() {
    CSystemTray::AnimateToTray(Handle());
    tray_.ShowIcon();
    // Hiding rather than minimising keeps the window's rectangle, which OnDestroy later saves.
    ShowWindow(Handle(), SW_HIDE);
}

void CMainWindow::RestoreFromTray() {
    // Nothing to do when the window is already on screen.
    if (IsWindowVisible(Handle()))
        return;
    CSystemTray::AnimateFromTray(Handle());
    tray_.HideIcon();
    ShowWindow(Handle(), SW_SHOW);
    SetActiveWindow(Handle());
    SetForegroundWindow(Handle());
    // A long operation is running: its progress window comes back with the main window.
    if (!IsWindowEnabled(Handle()) && Progress().Handle()) {
        SetWindowPos(Progress().Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(Progress().Handle(), SW_SHOW);
    }
}

void CMainWindow::ShowAbout() {
    CAboutDialog about;
    about.DoModal(Handle());
}

void CMainWindow::OpenHelp() {
    help_.Open(Handle());
}

void CMainWindow::OpenPreferences(HWND owner) {
    const PreferencesContext context{
        settings_,
        environment_,
        files_,
        nullptr,
        [this](HWND helpOwner) { help_.Open(helpOwner); },
        [this] {
            // Every page with a result list: the four result tabs and the find tab.
            for (const auto& page : pages_)
                if (auto* results = dynamic_cast<CResultPage*>(page.get()))
                    results->GetList().ApplySettings(settings_.colours);
        }};
    RunPreferences(owner, context);
}

void CMainWindow::EmptyRecycleBin() {
    // The shell asks, shows its progress and plays its sound.
    SHEmptyRecycleBinW(Handle(), nullptr, 0);
}

// Order matters here: the long task ends first, the tray icon goes, the rectangle and settings are
// saved, and only then are the pages destroyed.
void CMainWindow::OnDestroy() {
    operation_.Abandon();
    tray_.HideIcon();
    // Hidden in the tray, the window keeps the rectangle it had before it was hidden.
    if (settings_.general.saveWindowPos && !IsIconic(Handle())) {
        RECT rc{};
        GetWindowRect(Handle(), &rc);
        settings_.window = {rc.left, rc.top, rc.right, rc.bottom};
    }
    settings_.SaveSettings(environment_);
    for (auto& page : pages_)
        page->Destroy();
}

}  // namespace tw
