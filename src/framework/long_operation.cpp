/*
 * Runs the parts of CLongOperation that do not depend on the task type. Launch starts one run on a
 * worker thread behind the progress window. Deliver posts a call that runs on the user-interface
 * thread only while that run is still current. Ended joins the thread and hides the window.
 * Abandon cancels the task, waits for it and counts run_ up. run_ and running_ are changed only on
 * the user-interface thread.
 */
#include "framework/long_operation.h"

namespace tw {

bool CLongOperation::Create(HWND owner) {
    if (!window_.Create(owner))
        return false;
    ShowWindow(window_.Handle(), SW_HIDE);
    return true;
}

bool CLongOperation::Launch(UINT title, int priority, std::function<void(unsigned run)> body) {
    if (running_ || !window_.Handle())
        return false;
    JoinThread();
    const unsigned run = ++run_;
    running_ = true;
    window_.SetTitle(title);
    window_.Show();
    // If the thread cannot start, running_ and the window are reset, but run_ stays counted up.
    if (StartThread([body = std::move(body), run] { body(run); }, priority))
        return true;
    running_ = false;
    window_.Hide();
    return false;
}

void CLongOperation::Deliver(unsigned run, std::function<void()> apply) {
    window_.PostCall([this, run, apply = std::move(apply)] {
        // A run abandoned, or the previous one: what it sent is no longer wanted.
        if (run == run_ && running_)
            apply();
    });
}

void CLongOperation::Ended() {
    JoinThread();
    running_ = false;
    window_.Hide();
}

void CLongOperation::Abandon() {
    if (!running_)
        return;
    window_.Model().RequestCancel();
    JoinThread();
    // The cancel request and the join come before run_ moves on. The body has therefore finished,
    // and anything it posted carries an old run number and is ignored.
    ++run_;
    running_ = false;
    window_.Hide();
}

bool CLongOperation::StartThread(std::function<void()> work, int priority) {
    JoinThread();
    threadWork_ = std::move(work);
    // The thread is created suspended so its priority is set before the work runs. threadWork_ is
    // assigned first because ThreadMain reads it from this object.
    HANDLE thread = CreateThread(nullptr, 0, ThreadMain, this, CREATE_SUSPENDED, nullptr);
    if (!thread)
        return false;
    thread_.Reset(thread);
    SetThreadPriority(thread, priority);
    ResumeThread(thread);
    return true;
}

void CLongOperation::JoinThread() {
    if (!thread_)
        return;
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
}

DWORD WINAPI CLongOperation::ThreadMain(LPVOID parameter) {
    auto* self = static_cast<CLongOperation*>(parameter);
    try {
        self->threadWork_();
    } catch (...) {
        // No exception crosses the thread boundary; the task's body catches its own.
    }
    return 0;
}

}  // namespace tw
