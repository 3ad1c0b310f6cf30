#pragma once
// Runs one piece of long work on its own thread at a chosen priority. The work must not call
// into windows: it reports through atomics and posted messages.
#include <windows.h>

#include <functional>

#include "platform/win32/raii.h"

namespace tw {

class CWorkerThread {
public:
    CWorkerThread() = default;
    ~CWorkerThread() { Join(); }
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // `priority` is a THREAD_PRIORITY_* value. False when the thread could not start or one runs.
    bool Start(std::function<void()> work, int priority = THREAD_PRIORITY_NORMAL);
    bool Running() const;
    void Join();

private:
    static DWORD WINAPI ThreadMain(LPVOID parameter);
    std::function<void()> work_;
    CHandle thread_;
};

}  // namespace tw
