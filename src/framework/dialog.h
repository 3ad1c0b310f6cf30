#pragma once
// The one dialog base of the program: modal dialogs, modeless windows and child pages.
// A single static dialog procedure stores `this` at WM_INITDIALOG and routes messages to
// virtual handlers; no exception leaves the procedure.
#include <windows.h>
#include <commctrl.h>

namespace tw {

class CDialog {
  public:
    explicit CDialog(UINT templateId) : templateId_(templateId) {}
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; returns the result given to EndDialog, or -1 on failure.
    INT_PTR DoModal(HWND owner);
    // Creates the dialog modeless (a top-level window or, with a child template, a page).
    bool Create(HWND parent);
    void Destroy();

    // Ends a modal dialog, or destroys a modeless one keeping the result.
    void EndDialog(INT_PTR result);

    HWND Handle() const { return hwnd_; }
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    UINT TemplateId() const { return templateId_; }
    bool IsModal() const { return modal_; }
    INT_PTR Result() const { return result_; }

  protected:
    virtual bool OnInitDialog() { return true; }
    // Each returns true when it handled the message.
    virtual bool OnCommand(int id, int code, HWND control);
    virtual bool OnNotify(NMHDR* header, LRESULT& result);
    virtual void OnTimer(UINT_PTR) {}
    virtual void OnSize(UINT, int, int) {}
    virtual void OnDestroy() {}
    // Everything else; returns true when handled, with the message's result in `result`.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    INT_PTR result_ = 0;
};

}  // namespace tw
