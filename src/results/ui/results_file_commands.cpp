#include "results/ui/results_file_commands.h"

#include <commdlg.h>
#include <objbase.h>

#include <algorithm>
#include <array>
#include <vector>

#include "results/file/result_set_file.h"
#include "app/ui/main_window.h"
#include "results/path_row.h"
#include "results/ui/results_file_rows.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

constexpr UINT kRunCall = WM_APP + 1;
constexpr wchar_t kCallWindowClass[] = L"TidewrackResultsFileCalls";

// The captions of the result pages, in file order.
constexpr std::array<UINT, kSavedListCount> kPageCaptions = {
    IDS_SEARCH_IDENTICAL, IDS_SEARCH_BY_SIZE, IDS_SEARCH_BY_MASK, IDS_SEARCH_BY_DATE};

std::string PageCaption(ResultListKind kind) {
    return Narrow(LoadText(kPageCaptions[SavedBlockOf(kind)]));
}

// The file dialog in save or open mode; an empty path when the user did not choose one.
std::string AskFileName(HWND owner, bool save) {
    const std::wstring filter = ResultsFileFilter(LoadText(IDS_RESULTS_FILTER));
    std::vector<wchar_t> name(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = L"tws";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? Narrow(name.data()) : std::string();
}

// The file dialog wants COM on the thread that shows it.
class CComScope {
  public:
    CComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~CComScope() {
        if (initialised_)
            CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

  private:
    bool initialised_;
};

int MessageIdOf(ResultsFileStatus status) {
    // A file with our signature and version whose content is cut short or malformed has a text
    // of its own: saying it cannot be opened would send the user looking for the wrong fault.
    if (status == ResultsFileStatus::Damaged)
        return IDS_RESULTS_FILE_DAMAGED;
    return ResultsFileMessageId(status);
}

}  // namespace

std::wstring ResultsFileFilter(const std::wstring& text) {
    std::wstring filter = text;
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    filter.append(2, L'\0');  // the list ends with an empty part
    return filter;
}

CResultsFileCommands::CResultsFileCommands(CMainWindow& window)
    : window_(window), uiThread_(GetCurrentThreadId()) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = CallWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCallWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when an earlier window registered it
    callWindow_ = CreateWindowExW(0, kCallWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (callWindow_)
        SetWindowLongPtrW(callWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CResultsFileCommands::~CResultsFileCommands() {
    // A worker may be waiting for this thread to read or fill a page: it is told to stop, and
    // its calls are answered (and skipped) until it has ended.
    closing_ = true;
    window_.Progress().Model().RequestCancel();
    while (worker_.Running()) {
        CloseWorkerDialogs();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    worker_.Join();
    if (callWindow_)
        DestroyWindow(callWindow_);
}

void CResultsFileCommands::CloseWorkerDialogs() {
    // The program is closing while the worker shows the file dialog or a message: it is
    // answered with Cancel, as the user would.
    const DWORD thread = workerThread_.load();
    if (thread == 0)
        return;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM) -> BOOL {
            wchar_t className[16] = L"";
            GetClassNameW(window, className, ARRAYSIZE(className));
            if (lstrcmpW(className, L"#32770") == 0)
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

LRESULT CALLBACK CResultsFileCommands::CallWindowProc(HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
    if (message == kRunCall) {
        auto* self =
            reinterpret_cast<CResultsFileCommands*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && !self->closing_)
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CResultsFileCommands::OnUiThread(const std::function<void()>& work) {
    if (GetCurrentThreadId() == uiThread_)
        work();
    else if (!closing_ && callWindow_)
        SendMessageW(callWindow_, kRunCall, 0, reinterpret_cast<LPARAM>(&work));
}

bool CResultsFileCommands::Start(std::function<void()> work) {
    // One file operation at a time, and none while the progress window serves another one.
    if (worker_.Running() || IsWindowVisible(window_.Progress().Handle()))
        return false;
    worker_.Join();
    return worker_.Start(
        [this, work = std::move(work)] {
            workerThread_ = GetCurrentThreadId();
            work();
            workerThread_ = 0;
        },
        THREAD_PRIORITY_NORMAL);
}

void CResultsFileCommands::SaveCommand() {
    if (!AnyResultRows(window_))
        return;
    Start([this] { SaveResults(); });
}

void CResultsFileCommands::LoadCommand() {
    Start([this] { LoadResults(); });
}

bool CResultsFileCommands::StartSaveTo(const std::string& path) {
    return Start([this, path] { SaveResultsTo(path); });
}

bool CResultsFileCommands::StartLoadFrom(const std::string& path) {
    return Start([this, path] { LoadResultsFrom(path); });
}

void CResultsFileCommands::SaveResults() {
    CComScope com;
    const std::string path = AskFileName(window_.Handle(), true);
    if (!path.empty())
        SaveResultsTo(path);
}

void CResultsFileCommands::LoadResults() {
    CComScope com;
    const std::string path = AskFileName(window_.Handle(), false);
    if (!path.empty())
        LoadResultsFrom(path);
}

ResultsFileStatus CResultsFileCommands::SaveResultsTo(const std::string& path) {
    lastMessage_ = 0;
    // The rows are taken in one go on the pages' own thread, so the file holds the pages as
    // they were when the save began.
    std::array<std::vector<SavedRow>, kSavedListCount> pages;
    OnUiThread([&] {
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i] = SaveRows(window_, kSavedListOrder[i]);
    });
    if (closing_)
        return ResultsFileStatus::Cancelled;  // the pages could not be read: the file stays

    std::array<ResultListSource, kSavedListCount> sources;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        sources[i].rowCount = pages[i].size();
        sources[i].rowAt = [&rows = pages[i]](std::size_t index) { return rows[index]; };
    }

    CProgressWindow& progress = window_.Progress();
    OperationProgress& model = progress.Model();
    IFileSystem& files = SystemFileSystem();
    ResultSetSaveHooks hooks;
    hooks.pathExists = [&files](const std::string& rowPath) {
        DirEntry info;
        return files.GetInfo(rowPath, info);
    };
    hooks.listStarted = [&model](ResultListKind kind, std::size_t rowCount) {
        model.SetLine1(PageCaption(kind));
        model.SetRange(0, static_cast<std::uint32_t>(rowCount));
    };
    hooks.rowDone = [&model] { model.Advance(); };
    hooks.cancelRequested = [&] { return model.CancelRequested() || closing_; };

    model.SetBusy(false);
    model.SetLine2(std::string());
    progress.SetTitle(IDS_SAVING);
    progress.Show();
    const ResultsFileStatus status = SaveResultSet(path, sources, hooks);
    progress.Hide();
    ShowMessage(status);
    return status;
}

ResultsFileStatus CResultsFileCommands::LoadResultsFrom(const std::string& path) {
    lastMessage_ = 0;
    CProgressWindow& progress = window_.Progress();
    OperationProgress& model = progress.Model();
    const auto cancelled = [&] { return model.CancelRequested() || closing_; };
    IFileSystem& files = SystemFileSystem();

    model.SetBusy(false);
    model.SetLine1(std::string());
    model.SetLine2(path);
    progress.SetTitle(IDS_LOADING);
    progress.Show();
    // The whole file is checked, then read, while it streams, before any page changes: a file
    // that is cut short or damaged leaves the pages as they are, however big it is. The bar
    // shows each pass in thousandths of the file.
    constexpr std::uint32_t kBarSteps = 1000;
    std::uint64_t fileSize = 0;
    ResultSetLoadHooks hooks;
    hooks.passStarted = [&](ResultSetLoadPass, std::uint64_t size) {
        fileSize = size;
        model.SetRange(0, kBarSteps);
    };
    hooks.progressed = [&](std::uint64_t done) {
        if (fileSize > 0)
            model.SetPosition(static_cast<std::uint32_t>(std::min(done, fileSize) * kBarSteps /
                                                         fileSize));
    };
    hooks.cancelRequested = cancelled;
    SavedResultSet saved;
    const ResultsFileStatus status = LoadResultSet(path, saved, hooks);
    if (status != ResultsFileStatus::Ok) {
        progress.Hide();
        ShowMessage(status);
        return status;
    }
    model.SetLine2(std::string());
    bool stopped = false;
    for (std::size_t i = 0; i < kSavedListCount && !stopped; ++i) {
        const ResultListKind kind = kSavedListOrder[i];
        const std::vector<SavedRow>& rows = saved.List(kind).rows;
        model.SetLine1(PageCaption(kind));
        OnUiThread([&] { window_.SelectTab(TabOf(kind)); });
        model.SetRange(0, static_cast<std::uint32_t>(rows.size()));
        FoundRowBatch loaded;
        loaded.reserve(rows.size());
        for (const SavedRow& row : rows) {
            if (auto found = ReadSavedRow(files, row, kind))
                loaded.push_back(std::move(*found));
            model.Advance();
            if (cancelled()) {
                stopped = true;
                break;
            }
        }
        OnUiThread([&] { LoadRows(window_, kind, loaded); });
        stopped = stopped || cancelled();
    }
    progress.Hide();
    return stopped ? ResultsFileStatus::Cancelled : ResultsFileStatus::Ok;
}

void CResultsFileCommands::ShowMessage(ResultsFileStatus status) {
    const int id = MessageIdOf(status);
    if (id == 0 || closing_)
        return;
    lastMessage_ = id;
    // The version messages only inform; failures to create, open or read carry the error icon.
    const bool versionMessage = id == IDS_FILE_TOO_OLD || id == IDS_FILE_TOO_NEW;
    const UINT style = MB_OK | (versionMessage ? 0 : MB_ICONERROR);
    wchar_t caption[256] = L"";
    GetWindowTextW(window_.Handle(), caption, ARRAYSIZE(caption));
    MessageBoxW(window_.Handle(), LoadText(static_cast<UINT>(id)).c_str(), caption, style);
}

}  // namespace tw
