#pragma once
// A page of the preferences frame: a child dialog made the first time its caption is chosen. It
// shows the copy of its record that it was given and, when the frame's OK asks, takes the
// controls back into that copy. Enter and Esc inside a page belong to the frame.
#include <windows.h>

#include <string>

#include "framework/dialog.h"

namespace tw {

// Sent by a page to its frame (lParam: the page's window) to be brought to the front.
inline constexpr UINT kShowPreferencesPage = WM_APP + 40;

class CPreferencesPage : public CDialog {
  public:
    using CDialog::CDialog;

    // Reads the controls into the page's copy. False when a value cannot be taken: the user has
    // been told why and the focus is on the control, and the copy is as it was.
    virtual bool TakeData() = 0;

  protected:
    void OnOK() override {}
    void OnCancel() override {}

    bool IsTicked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void SetTicked(int id, bool ticked) const {
        CheckDlgButton(Handle(), id, ticked ? BST_CHECKED : BST_UNCHECKED);
    }
    void Enable(int id, bool enabled) const { EnableWindow(Item(id), enabled ? TRUE : FALSE); }
    std::wstring Text(int id) const;

    bool Refuse(UINT textId, int id) const;
};

// Brings the page `page` to the front of its frame, tells the user (string `textId`) why the value
// of control `id` is refused and puts the focus on that control. Returns false, for
// `return RefuseValue(...)`.
bool RefuseValue(HWND page, UINT textId, int id);

// The program's message box over `owner` with a warning icon.
void ShowWarning(HWND owner, const std::wstring& text);

}  // namespace tw
