/*
 * Shows a modeless progress window for a deletion that runs on the user-interface thread. Create
 * disables the owner's top-level window, and each report from the walk (path, step, cancel check)
 * first drains the thread's message queue so the window repaints and Cancel can be clicked. Cancel
 * only sets a flag, which TestCancel returns once and then clears. Destroy, also called by the
 * destructor, enables again the owner that Create disabled.
 */
#include "results/ui/delete_progress_dialog.h"

#include <commctrl.h>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {

// A zero id falls back to IDS_OPERATION_CAPTION, which OnInitDialog loads into the window title.
CDeleteProgressDlg::CDeleteProgressDlg(UINT captionId)
    : CDialog(IDD_DELETE_PROGRESS), captionId_(captionId ? captionId : IDS_OPERATION_CAPTION) {}

CDeleteProgressDlg::~CDeleteProgressDlg() {
    Destroy();
}

bool CDeleteProgressDlg::Create(HWND owner) {
    // Only a window that was enabled is disabled and remembered, so Destroy never enables one that
    // something else had disabled.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (top && IsWindowEnabled(top)) {
        EnableWindow(top, FALSE);
        disabledOwner_ = top;
    }
    if (CDialog::Create(top)) {
        ShowWindow(Handle(), SW_SHOW);
        return true;
    }
    // Creation failed, so the owner is enabled again at once and is not left disabled while this
    // object lives on.
    if (disabledOwner_) {
        EnableWindow(disabledOwner_, TRUE);
        disabledOwner_ = nullptr;
    }
    return false;
}

void CDeleteProgressDlg::Destroy() {
    // The owner is enabled before the window is destroyed, so activation can go back to it.
    if (disabledOwner_) {
        EnableWindow(disabledOwner_, TRUE);
        disabledOwner_ = nullptr;
    }
    if (Handle())
        CDialog::Destroy();
}

bool CDeleteProgressDlg::OnInitDialog() {
    // A range and step set before the window existed were only stored, and they reach the bar
    // here.
    SetRange(lower_, upper_);
    SetStep(step_);
    SendMessageW(Item(IDC_DELETE_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(lower_), 0);
    SetWindowTextW(Handle(), LoadText(captionId_).c_str());
    return true;
}

bool CDeleteProgressDlg::OnCommand(int id, int code, HWND control) {
    if (id == IDCANCEL) {
        cancel_ = true;  // the window stays until the deletion ends
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CDeleteProgressDlg::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    if (Handle())
        SendMessageW(Item(IDC_DELETE_PROGRESS_BAR), PBM_SETRANGE, 0,
                     MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper)));
}

void CDeleteProgressDlg::SetStep(int step) {
    step_ = step;
    if (Handle())
        SendMessageW(Item(IDC_DELETE_PROGRESS_BAR), PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

void CDeleteProgressDlg::SetPosition(int position) {
    PumpMessages();
    if (Handle())
        SendMessageW(Item(IDC_DELETE_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CDeleteProgressDlg::Step() {
    PumpMessages();
    if (Handle())
        SendMessageW(Item(IDC_DELETE_PROGRESS_BAR), PBM_STEPIT, 0, 0);
}

bool CDeleteProgressDlg::TestCancel() {
    // Clearing the flag means one Cancel click is reported only once.
    PumpMessages();
    const bool cancel = cancel_;
    cancel_ = false;
    return cancel;
}

void CDeleteProgressDlg::SetStatus(const std::string& path) {
    if (Handle())
        SetDlgItemTextW(Handle(), IDC_DELETE_PROGRESS_STATUS, Widen(path).c_str());
}

void CDeleteProgressDlg::PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // On WM_QUIT the deletion is also told to stop through the cancel flag.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the main loop still ends
            cancel_ = true;
            return;
        }
        // Keyboard input such as Esc or Enter is handled here as dialog navigation and is not
        // dispatched a second time.
        if (Handle() && IsDialogMessageW(Handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace tw
