#pragma once
// Saving the four result pages of the main window to a results file (.tws) and loading them
// back. Each command runs on a worker thread of its own that asks for the file name, shows the
// shared progress window and its own message boxes; the pages are read and refilled on the
// user-interface thread, at the worker's request.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "results/file/results_file_status.h"
#include "framework/worker_thread.h"

namespace tw {

class CMainWindow;

class CResultsFileCommands {
  public:
    // Created on the main window's thread.
    explicit CResultsFileCommands(CMainWindow& window);
    ~CResultsFileCommands();
    CResultsFileCommands(const CResultsFileCommands&) = delete;
    CResultsFileCommands& operator=(const CResultsFileCommands&) = delete;

    // The save and load commands: a worker asks for the file and does the rest. Saving does
    // nothing while every result page is empty; neither starts while the other runs.
    void SaveCommand();
    void LoadCommand();

    // The same work with a file already chosen, on a worker thread; false when one runs.
    bool StartSaveTo(const std::string& path);
    bool StartLoadFrom(const std::string& path);
    bool Running() const { return worker_.Running(); }

    // The work itself, on the calling thread (a worker, or the user-interface thread).
    ResultsFileStatus SaveResultsTo(const std::string& path);
    ResultsFileStatus LoadResultsFrom(const std::string& path);

    // The string-table number of the last message shown; 0 when none was.
    int LastMessageId() const { return lastMessage_.load(); }

  private:
    static LRESULT CALLBACK CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Start(std::function<void()> work);
    void SaveResults();
    void LoadResults();
    // Runs `work` on the user-interface thread and waits for it.
    void OnUiThread(const std::function<void()>& work);
    void ShowMessage(ResultsFileStatus status);
    void CloseWorkerDialogs();

    CMainWindow& window_;
    HWND callWindow_ = nullptr;
    DWORD uiThread_ = 0;
    std::atomic<bool> closing_{false};
    std::atomic<int> lastMessage_{0};
    std::atomic<DWORD> workerThread_{0};
    CWorkerThread worker_;
};

// The filter text of the file dialogs: the parts of `text` separated by "|" become the
// zero-separated list the dialog takes.
std::wstring ResultsFileFilter(const std::wstring& text);

}  // namespace tw
