/*
 * Starts one thread at a time: Start stores the work in work_, creates the thread suspended so its
 * priority is set before any work runs, then resumes it. Join waits for the thread and releases
 * its handle; the destructor joins, so the object outlives its thread.
 */
#include "framework/worker_thread.h"

namespace tw {

bool CWorkerThread::Start(std::function<void()> work, int priority) {
    if (Running()) return false;
    // A finished thread's handle is released before work_ is replaced for the next run.
    Join();
    work_ = std::move(work);
    HANDLE thread = CreateThread(nullptr, 0, ThreadMain, this, CREATE_SUSPENDED, nullptr);
    if (!thread) return false;
    thread_.Reset(thread);
    SetThreadPriority(thread, priority);
    ResumeThread(thread);
    return true;
}

bool CWorkerThread::Running() const {
    // A zero timeout tests without waiting: WAIT_TIMEOUT means the thread has not ended.
    return thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

void CWorkerThread::Join() {
    if (!thread_) return;
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
}

DWORD WINAPI CWorkerThread::ThreadMain(LPVOID parameter) {
    auto* self = static_cast<CWorkerThread*>(parameter);
    try {
        self->work_();
    } catch (...) {
        // No exception crosses the thread boundary.
        OutputDebugStringW(L"Tidewrack: worker failed\n");
    }
    return 0;
}

}  // namespace tw
