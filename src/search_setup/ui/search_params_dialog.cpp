/*
 * Edits a SearchRequest in a resizable dialog. OnInitDialog anchors the controls, attaches the
 * folder tree with check boxes, and fills it with every drive. It then copies the request's five
 * search flags into their check boxes and ticks the request's folders. OnOK writes the boxes and
 * the tree's ticked folders back and closes the dialog. The tree's notifications are forwarded so
 * that folders load when opened, and WM_GETMINMAXINFO keeps the window from shrinking below a
 * minimum size.
 */
#include "search_setup/ui/search_params_dialog.h"

#include <algorithm>

#include "framework/dialog_placement.h"
#include "resource.h"

namespace tw {
namespace {

// The dialog cannot be made smaller than this (pixels).
constexpr int kMinimumWidth = 329;
constexpr int kMinimumHeight = 328;

void SetCheck(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
bool GetCheck(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

}  // namespace

CSearchParamsDialog::CSearchParamsDialog(IFileSystem& files, SearchRequest request)
    : CDialog(IDD_SEARCH_PARAMS), files_(files), request_(std::move(request)) {}

bool CSearchParamsDialog::OnInitDialog() {
    layout_.SetParent(Handle());
    // The folder tree stretches with all four edges. The check boxes and buttons below it keep
    // their distance from the bottom, and Cancel from the right edge as well.
    layout_.Add(Item(IDC_PARAMS_FOLDERS), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    for (int id : {IDC_PARAMS_DUPLICATES, IDC_PARAMS_BY_SIZE, IDC_PARAMS_BY_DATE,
                   IDC_PARAMS_BY_MASK, IDC_PARAMS_IMAGES, IDOK, IDC_PARAMS_OPTIONS})
        layout_.Add(Item(id), kAnchorBottom);
    layout_.Add(Item(IDCANCEL), kAnchorBottom | kAnchorRight);

    // Attach comes before Fill, because the check-box style has to be set before any item exists.
    tree_.Attach(Item(IDC_PARAMS_FOLDERS), true, files_);
    tree_.Fill();
    SetCheck(Handle(), IDC_PARAMS_DUPLICATES, request_.findDuplicates);
    SetCheck(Handle(), IDC_PARAMS_BY_MASK, request_.findByMask);
    SetCheck(Handle(), IDC_PARAMS_BY_DATE, request_.findByDate);
    SetCheck(Handle(), IDC_PARAMS_BY_SIZE, request_.findBySize);
    SetCheck(Handle(), IDC_PARAMS_IMAGES, request_.findImages);
    // The folders are ticked after Fill so that their drive items exist; a folder that cannot be
    // found stays unticked.
    tree_.CheckPaths(request_.folders);
    // Whatever the font makes of the template, the dialog opens no smaller than its minimum.
    const SIZE size = WindowSize(Handle());
    // The window only grows here and keeps its position; CentreOverOwner then places it.
    if (size.cx < kMinimumWidth || size.cy < kMinimumHeight)
        SetWindowPos(Handle(), nullptr, 0, 0, std::max<int>(size.cx, kMinimumWidth),
                     std::max<int>(size.cy, kMinimumHeight),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CentreOverOwner(Handle());
    return true;
}

bool CSearchParamsDialog::OnCommand(int id, int code, HWND control) {
    if (id == IDC_PARAMS_OPTIONS) {
        // Without a handler the Options button does nothing, but it still counts as handled.
        if (openPreferences_)
            openPreferences_(Handle());
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

bool CSearchParamsDialog::OnNotify(NMHDR* header, LRESULT& result) {
    return tree_.OnNotify(header, result);
}

void CSearchParamsDialog::OnSize(UINT type, int, int) {
    // A minimise skips the layout, so the controls are not rearranged for the minimised window's
    // size.
    if (type != SIZE_MINIMIZED)
        layout_.Resize();
}

bool CSearchParamsDialog::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_GETMINMAXINFO)
        return false;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The same minimum as in OnInitDialog, so resizing cannot take the window below it.
    info->ptMinTrackSize = {kMinimumWidth, kMinimumHeight};
    result = 0;
    return true;
}

void CSearchParamsDialog::OnOK() {
    request_.findDuplicates = GetCheck(Handle(), IDC_PARAMS_DUPLICATES);
    request_.findByMask = GetCheck(Handle(), IDC_PARAMS_BY_MASK);
    request_.findByDate = GetCheck(Handle(), IDC_PARAMS_BY_DATE);
    request_.findBySize = GetCheck(Handle(), IDC_PARAMS_BY_SIZE);
    request_.findImages = GetCheck(Handle(), IDC_PARAMS_IMAGES);
    // The folder list is cleared first, so folders unticked in the tree drop out of the request.
    request_.folders.clear();
    tree_.CollectChecked(request_.folders);
    EndDialog(IDOK);
}

}  // namespace tw
