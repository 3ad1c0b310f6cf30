#pragma once
// Runs the program's long work: one task at a time on a worker thread, behind the one progress
// window, which disables the main window while it is up. The user-interface thread asks the user
// for what the task needs (file names, confirmation) before it starts it. The task reads the
// cancel flag and writes the progress through the model, and hands pieces of its result over as
// it goes; the user-interface thread receives them in order and shows the task's result once the
// progress window is hidden. A task never calls into a window.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/operation_report.h"
#include "framework/progress_window.h"
#include "platform/win32/raii.h"

namespace tw {

template <typename Result, typename Piece = NoPieces>
struct LongTask {
    UINT title = 0;  // the progress window's caption (a string-table number)
    int priority = THREAD_PRIORITY_NORMAL;
    // Worker thread.
    std::function<Result(IOperationReport<Piece>& report)> work;
    // User-interface thread: each piece, in the order it was handed over, while the task runs.
    std::function<void(Piece&& piece)> receive;
    // User-interface thread, after the progress window was hidden. Not called for a task
    // abandoned because the program is closing.
    std::function<void(Result&& result)> finish;
    // What `finish` receives when `work` ended with an exception.
    Result ifFailed{};
};

class CLongOperation {
  public:
    CLongOperation() = default;
    ~CLongOperation() { Abandon(); }
    CLongOperation(const CLongOperation&) = delete;
    CLongOperation& operator=(const CLongOperation&) = delete;

    // Creates the progress window, hidden, owned by `owner`.
    bool Create(HWND owner);
    CProgressWindow& Window() { return window_; }
    // The model a task reports through; set its lines and range before Start.
    OperationProgress& Progress() { return window_.Model(); }

    // User-interface thread. Shows the progress window (clearing the cancel flag) and starts
    // `task`; false when a task is running or its thread could not start.
    template <typename Result, typename Piece>
    bool Start(LongTask<Result, Piece> task);

    // From Start until the task's result has been shown.
    bool Running() const { return running_; }

    // User-interface thread; the program is closing. Cancels the running task and waits for its
    // thread; what it handed over and was not received yet is dropped, and the progress window
    // hides without the task's result being shown.
    void Abandon();

  private:
    template <typename Piece>
    class CReport;

    // Worker side of every task: `body` runs on the worker with the number of its run.
    bool Launch(UINT title, int priority, std::function<void(unsigned run)> body);
    // Any thread: `apply` runs on the user-interface thread unless the run was abandoned.
    void Deliver(unsigned run, std::function<void()> apply);
    // User-interface thread: the task's thread has ended its work.
    void Ended();
    // The task's own thread, at the task's priority; one at a time.
    bool StartThread(std::function<void()> work, int priority);
    void JoinThread();
    static DWORD WINAPI ThreadMain(LPVOID parameter);

    CProgressWindow window_;
    std::function<void()> threadWork_;  // what the thread runs; set before it starts
    CHandle thread_;
    unsigned run_ = 0;  // user-interface thread; each start and each abandon counts one up
    bool running_ = false;
};

template <typename Piece>
class CLongOperation::CReport final : public IOperationReport<Piece> {
  public:
    CReport(CLongOperation& owner, unsigned run, std::function<void(Piece&&)> receive)
        : owner_(owner), run_(run), receive_(std::move(receive)) {}

    OperationProgress& Progress() override { return owner_.Progress(); }
    void HandOver(Piece&& piece) override {
        if (!receive_)
            return;
        auto owned = std::make_shared<Piece>(std::move(piece));
        owner_.Deliver(run_, [receive = receive_, owned] { receive(std::move(*owned)); });
    }

  private:
    CLongOperation& owner_;
    unsigned run_;
    std::function<void(Piece&&)> receive_;
};

template <typename Result, typename Piece>
bool CLongOperation::Start(LongTask<Result, Piece> task) {
    auto shared = std::make_shared<LongTask<Result, Piece>>(std::move(task));
    return Launch(shared->title, shared->priority, [this, shared](unsigned run) {
        std::optional<Result> result;
        try {
            CReport<Piece> report(*this, run, shared->receive);
            result = shared->work(report);
        } catch (...) {
            // No exception crosses the thread boundary: the task failed.
        }
        auto ended = std::make_shared<Result>(result ? std::move(*result) : shared->ifFailed);
        Deliver(run, [this, shared, ended] {
            Ended();
            if (shared->finish)
                shared->finish(std::move(*ended));
        });
    });
}

}  // namespace tw
