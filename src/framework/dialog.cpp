/*
 * Routes every dialog through one static DialogProc. At WM_INITDIALOG it stores the CDialog
 * pointer, passed as the creation parameter, in DWLP_USER and reads it back for later messages.
 * Dispatch maps each message to a virtual handler and turns the handler's answer into what the
 * dialog manager expects. DoModal and Create differ only in modal_. That flag decides whether
 * EndDialog calls ::EndDialog or destroys the window, and whether Destroy acts at all.
 * WM_NCDESTROY clears the stored pointer and hwnd_, so the object can outlive its window.
 */
#include "framework/dialog.h"

#include "framework/resources.h"

namespace tw {

CDialog::~CDialog() {
    // Destroys a modeless window that is still open; a modal dialog's window is gone by the time
    // DoModal returns.
    Destroy();
}

INT_PTR CDialog::DoModal(HWND owner) {
    modal_ = true;
    // Blocks until EndDialog ends the modal loop; DialogBoxParamW returns -1 when the dialog could
    // not be created.
    result_ = DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(templateId_), owner, DialogProc,
                              reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return result_;
}

bool CDialog::Create(HWND parent) {
    modal_ = false;
    return CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(templateId_), parent, DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::Destroy() {
    if (hwnd_ && !modal_)
        DestroyWindow(hwnd_);
}

void CDialog::EndDialog(INT_PTR result) {
    // The result is stored before the window goes, so a modeless dialog's outcome can still be
    // read through Result().
    result_ = result;
    if (!hwnd_)
        return;
    if (modal_)
        ::EndDialog(hwnd_, result);
    else
        DestroyWindow(hwnd_);
}

bool CDialog::OnCommand(int id, int, HWND) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDialog::OnNotify(NMHDR*, LRESULT&) {
    return false;
}

bool CDialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* self = nullptr;
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no stored pointer and
    // get FALSE, which means default handling.
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    if (!self)
        return FALSE;
    try {
        return self->Dispatch(message, wParam, lParam);
    } catch (...) {
        // A failure inside one handler must not unwind through the system's code.
        OutputDebugStringW(L"Tidewrack: a window handler failed\n");
        return FALSE;
    }
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog() ? TRUE : FALSE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (!OnNotify(reinterpret_cast<NMHDR*>(lParam), result))
                return FALSE;
            // For WM_NOTIFY the answer goes in DWLP_MSGRESULT, and TRUE tells the system to read
            // it there.
            SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
            return TRUE;
        }
        case WM_TIMER:
            OnTimer(wParam);
            return TRUE;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return FALSE;
        case WM_DESTROY:
            OnDestroy();
            return FALSE;
        case WM_NCDESTROY:
            // This is the last message the window receives. Clearing the link stops any further
            // dispatch and tells Destroy and EndDialog that no window is left.
            SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
            hwnd_ = nullptr;
            return FALSE;
        default: {
            LRESULT result = 0;
            if (!OnMessage(message, wParam, lParam, result))
                return FALSE;
            // Messages whose result is the procedure's return value.
            switch (message) {
                case WM_CTLCOLORDLG:
                case WM_CTLCOLORSTATIC:
                case WM_CTLCOLORBTN:
                case WM_CTLCOLOREDIT:
                case WM_CTLCOLORLISTBOX:
                case WM_CTLCOLORSCROLLBAR:
                case WM_COMPAREITEM:
                case WM_VKEYTOITEM:
                case WM_CHARTOITEM:
                case WM_QUERYDRAGICON:
                case WM_INITDIALOG:
                    // For example, a WM_CTLCOLOR* handler returns its brush handle here rather
                    // than through DWLP_MSGRESULT.
                    return static_cast<INT_PTR>(result);
                default:
                    // Any other handled message passes its result through DWLP_MSGRESULT, and TRUE
                    // marks it as handled.
                    SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
                    return TRUE;
            }
        }
    }
}

}  // namespace tw
