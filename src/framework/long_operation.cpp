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
    worker_.Join();
    const unsigned run = ++run_;
    running_ = true;
    window_.SetTitle(title);
    window_.Show();
    if (worker_.Start([body = std::move(body), run] { body(run); }, priority))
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
    worker_.Join();
    running_ = false;
    window_.Hide();
}

void CLongOperation::Abandon() {
    if (!running_)
        return;
    window_.Model().RequestCancel();
    worker_.Join();
    ++run_;
    running_ = false;
    window_.Hide();
}

}  // namespace tw
