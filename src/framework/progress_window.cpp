/*
 * Mirrors an OperationProgress model that worker threads write, without any worker touching a
 * window: a 100 ms timer calls Refresh, which sends the controls only the values that changed
 * since the shown* fields last recorded them. Show, Hide and SetTitle go through Post, which runs
 * the handler at once on the window's thread and otherwise posts a private message. PostCall hands
 * a heap-held function to the window's thread through callTarget_, which is set while the dialog
 * exists. While the window is shown its owner is disabled. SendToBackground hides the window and
 * minimises the owner, and each timer tick checks whether to bring it back.
 */
#include "framework/progress_window.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

// The model is polled every 100 ms, while the marquee moves every 25 ms on its own.
constexpr UINT_PTR kModelTimer = 1001;
constexpr UINT kModelMilliseconds = 100;
constexpr UINT kMarqueeMilliseconds = 25;

// The private messages start after WM_APP so they cannot clash with system messages; the next
// three take the following values in order.
enum : UINT {
    kSetTitle = WM_APP + 1,  // wParam: string id
    kShow,
    kHide,
    kRunCall,  // lParam: an owned std::function<void()>
};

using PostedCall = std::function<void()>;

// A null handle counts as another thread, so before the dialog exists Post neither runs nor posts
// anything and the request is lost.
bool OnWindowThread(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

}  // namespace

// The title is IDS_SEARCHING until a kSetTitle message changes it.
CProgressWindow::CProgressWindow() : CDialog(IDD_PROGRESS), titleId_(IDS_SEARCHING) {}

void CProgressWindow::Post(UINT message, WPARAM wParam) {
    // On the window's own thread the handler runs before Post returns, so its effect is in place
    // for the caller's next line; from any other thread the message is queued and the caller does
    // not wait.
    if (OnWindowThread(Handle())) {
        LRESULT ignored = 0;
        OnMessage(message, wParam, 0, ignored);
    } else if (Handle()) {
        PostMessageW(Handle(), message, wParam, 0);
    }
}

void CProgressWindow::SetTitle(UINT titleId) {
    Post(kSetTitle, titleId);
}

void CProgressWindow::Show() {
    // The flag is cleared on the calling thread before the show request is queued, so a cancel
    // left over from an earlier operation does not end the one about to be shown.
    model_.ClearCancel();
    Post(kShow);
}

void CProgressWindow::Hide() {
    Post(kHide);
}

bool CProgressWindow::PostCall(std::function<void()> call) {
    // The unique_ptr frees the function here if there is no target or posting fails; once posted,
    // the raw pointer in lParam is deleted either by kRunCall after it runs or by OnDestroy unrun.
    auto owned = std::make_unique<PostedCall>(std::move(call));
    // callTarget_ is atomic because workers read it; it is null before OnInitDialog and after
    // OnDestroy, and then PostCall returns false.
    const HWND target = callTarget_.load();
    if (!target || !PostMessageW(target, kRunCall, 0, reinterpret_cast<LPARAM>(owned.get())))
        return false;
    owned.release();  // the window's thread deletes it
    return true;
}

std::wstring CProgressWindow::Line1() const {
    // Text longer than 511 characters comes back cut to that length, and Line2 likewise at 1023.
    wchar_t text[512] = L"";
    GetDlgItemTextW(Handle(), IDC_PROGRESS_LINE1, text, ARRAYSIZE(text));
    return text;
}

std::wstring CProgressWindow::Line2() const {
    wchar_t text[1024] = L"";
    GetDlgItemTextW(Handle(), IDC_PROGRESS_LINE2, text, ARRAYSIZE(text));
    return text;
}

bool CProgressWindow::OnInitDialog() {
    // The bar starts with the model's current range, and the caption with the current titleId_.
    ApplyRange(model_.Lower(), model_.Upper());
    SetWindowTextW(Handle(), LoadText(titleId_).c_str());
    SetTimer(Handle(), kModelTimer, kModelMilliseconds, nullptr);
    // Set last, after the timer is running, so workers can post calls only to a fully set-up
    // window.
    callTarget_ = Handle();
    return true;
}

void CProgressWindow::ApplyRange(uint32_t lower, uint32_t upper) {
    HWND bar = Item(IDC_PROGRESS_BAR);
    // The position is reset to the lower end and cached, so the next Refresh sends the model's
    // real position whenever it differs.
    SendMessageW(bar, PBM_SETRANGE32, lower, upper);
    SendMessageW(bar, PBM_SETPOS, lower, 0);
    shownLower_ = lower;
    shownUpper_ = upper;
    shownPosition_ = lower;
}

void CProgressWindow::ApplyBusy(bool busy) {
    HWND bar = Item(IDC_PROGRESS_BAR);
    // The marquee needs the PBS_MARQUEE style, so the style is added before the marquee starts and
    // removed only after it stops; leaving it, ApplyRange restores the range.
    const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
    if (busy) {
        SetWindowLongPtrW(bar, GWL_STYLE, style | PBS_MARQUEE);
        SendMessageW(bar, PBM_SETMARQUEE, TRUE, kMarqueeMilliseconds);
    } else {
        SendMessageW(bar, PBM_SETMARQUEE, FALSE, 0);
        SetWindowLongPtrW(bar, GWL_STYLE, style & ~static_cast<LONG_PTR>(PBS_MARQUEE));
        ApplyRange(model_.Lower(), model_.Upper());
    }
    shownBusy_ = busy;
}

void CProgressWindow::Refresh() {
    if (!Handle())
        return;
    // While busy, range and position are left alone; the texts are updated in either state.
    const bool busy = model_.Busy();
    if (busy != shownBusy_)
        ApplyBusy(busy);
    if (!busy) {
        const uint32_t lower = model_.Lower(), upper = model_.Upper();
        if (lower != shownLower_ || upper != shownUpper_)
            ApplyRange(lower, upper);
        // Example: lower 0, upper 100, model 150 gives 100. With lower 50 and upper 10, max makes
        // the bound 50, so the position is 50 and clamp never gets a high bound below its low one.
        const uint32_t position = std::clamp(model_.Position(), lower, std::max(lower, upper));
        if (position != shownPosition_) {
            shownPosition_ = position;
            SendDlgItemMessageW(Handle(), IDC_PROGRESS_BAR, PBM_SETPOS, position, 0);
        }
    }
    // The texts are shared pointers compared by identity: the model swaps in a new object for each
    // change, so an unchanged pointer means there is nothing new to send.
    auto line1 = model_.Line1();
    if (line1 != shownLine1_) {
        shownLine1_ = line1;
        SetDlgItemTextW(Handle(), IDC_PROGRESS_LINE1, Widen(*line1).c_str());
    }
    auto line2 = model_.Line2();
    if (line2 != shownLine2_) {
        shownLine2_ = line2;
        SetDlgItemTextW(Handle(), IDC_PROGRESS_LINE2, Widen(*line2).c_str());
    }
}

bool CProgressWindow::OnCommand(int id, int code, HWND control) {
    if (id == IDC_PROGRESS_BACKGROUND) {
        SendToBackground();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CProgressWindow::SendToBackground() {
    // Without an owner, minimising this window is the only way to put it aside.
    HWND owner = GetWindow(Handle(), GW_OWNER);
    if (!owner) {
        ShowWindow(Handle(), SW_MINIMIZE);
        return;
    }
    // The operation goes on while the owner waits in the tray, or minimised when it has no tray
    // icon. The system ignores the minimise command of a disabled window (this window keeps
    // its owner disabled), so that minimise is done here.
    ShowWindow(Handle(), SW_HIDE);
    // Sending the command lets the owner's own handling run, such as hiding into the tray; if the
    // owner is still visible and not minimised afterwards, it is minimised directly.
    SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (IsWindowVisible(owner) && !IsIconic(owner))
        ShowWindow(owner, SW_MINIMIZE);
    // Checked on each timer tick by ReturnWithOwner.
    waitingForOwner_ = true;
}

void CProgressWindow::ReturnWithOwner() {
    if (!waitingForOwner_)
        return;
    HWND owner = GetWindow(Handle(), GW_OWNER);
    // While the owner is still hidden or minimised, the window keeps waiting.
    if (!owner || !IsWindowVisible(owner) || IsIconic(owner))
        return;
    waitingForOwner_ = false;
    // ownerDisabled_ is cleared by HideNow and OnDestroy, so a window whose operation has ended
    // stays hidden.
    if (ownerDisabled_)
        ShowWindow(Handle(), SW_SHOW);  // the operation still runs
}

// The window stays up: the operation notices the flag, ends, and its driver hides the window.
void CProgressWindow::OnCancel() {
    // Only the model's flag is set here; the base handler is not called.
    model_.RequestCancel();
}

void CProgressWindow::OnTimer(UINT_PTR id) {
    if (id != kModelTimer)
        return;
    Refresh();
    // Refresh runs first so that a window coming back shows current values.
    ReturnWithOwner();
}

void CProgressWindow::OnDestroy() {
    KillTimer(Handle(), kModelTimer);
    // Calls still queued are dropped: what they would show is going away.
    callTarget_ = nullptr;
    MSG message;
    // callTarget_ is cleared first so PostCall starts returning false; calls already queued for
    // this window are removed and freed without running.
    while (PeekMessageW(&message, Handle(), kRunCall, kRunCall, PM_REMOVE))
        delete reinterpret_cast<PostedCall*>(message.lParam);
    // Without this, an owner disabled by ShowNow would stay disabled after the window is gone.
    if (ownerDisabled_) {
        if (HWND owner = GetWindow(Handle(), GW_OWNER))
            EnableWindow(owner, TRUE);
        ownerDisabled_ = false;
    }
}

void CProgressWindow::ShowNow() {
    HWND owner = GetWindow(Handle(), GW_OWNER);
    // Refreshed before showing so the first frame shows the model's current values, not the
    // previous operation's.
    Refresh();
    if (owner) {
        // ownerDisabled_ records this for HideNow, OnDestroy and ReturnWithOwner.
        EnableWindow(owner, FALSE);
        ownerDisabled_ = true;
        RECT ownerRect{}, ownRect{};
        GetWindowRect(owner, &ownerRect);
        GetWindowRect(Handle(), &ownRect);
        const int width = ownRect.right - ownRect.left;
        const int height = ownRect.bottom - ownRect.top;
        // Centres over the owner: an owner at left 100 and 800 wide, with this window 400 wide,
        // gives x = 100 + (800 - 400) / 2 = 300; SWP_NOSIZE keeps the size.
        SetWindowPos(
            Handle(), HWND_TOP, ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2,
            ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, 0, 0, SWP_NOSIZE);
    }
    // While the main window waits in the tray the operation stays in the background.
    if (!owner || IsWindowVisible(owner))
        ShowWindow(Handle(), SW_SHOW);
}

void CProgressWindow::HideNow() {
    // Clearing waitingForOwner_ keeps a window that was sent to the background hidden when the
    // owner comes back after the operation ended.
    if (HWND owner = GetWindow(Handle(), GW_OWNER))
        EnableWindow(owner, TRUE);
    ownerDisabled_ = false;
    waitingForOwner_ = false;
    ShowWindow(Handle(), SW_HIDE);
}

bool CProgressWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case kSetTitle:
            // The id is kept so the caption matches the last request.
            titleId_ = static_cast<UINT>(wParam);
            SetWindowTextW(Handle(), LoadText(titleId_).c_str());
            return true;
        case kShow:
            ShowNow();
            return true;
        case kHide:
            HideNow();
            return true;
        case kRunCall: {
            // The unique_ptr deletes the function even if it throws.
            const std::unique_ptr<PostedCall> call(reinterpret_cast<PostedCall*>(lParam));
            (*call)();
            return true;
        }
        case WM_SYSCOMMAND:
            // The minimise box does what "Фоновый" does: hiding both windows without a tray
            // icon would leave nothing to bring them back.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                SendToBackground();
                result = 0;
                return true;
            }
            return false;
        default:
            // Unhandled messages go on to the dialog's default handling.
            return false;
    }
}

}  // namespace tw
