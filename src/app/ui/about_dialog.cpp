/*
 * Holds the About box, which opens its two links through the shell, and the splash window, which
 * ends itself with IDOK once a two-second timer fires.
 */
#include "app/ui/about_dialog.h"

#include <shellapi.h>

#include "resource.h"

namespace tw {
namespace {
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 2000;
}  // namespace

CAboutDialog::CAboutDialog() : CDialog(IDD_ABOUT) {}

bool CAboutDialog::OnNotify(NMHDR* header, LRESULT&) {
    // NM_CLICK comes from the mouse and NM_RETURN from Enter on a link. The header then belongs to
    // an NMLINK, whose item.szUrl holds the link's target.
    if ((header->idFrom == IDC_ABOUT_MAIL || header->idFrom == IDC_ABOUT_WEB) &&
        (header->code == NM_CLICK || header->code == NM_RETURN)) {
        const auto* link = reinterpret_cast<const NMLINK*>(header);
        ShellExecuteW(Handle(), L"open", link->item.szUrl, nullptr, nullptr, SW_SHOWNORMAL);
        return true;
    }
    return false;
}

CSplashWindow::CSplashWindow() : CDialog(IDD_SPLASH) {}

bool CSplashWindow::OnInitDialog() {
    SetTimer(Handle(), kSplashTimer, kSplashMilliseconds, nullptr);
    // Re-enables the owner, so the main window stays usable while the splash is up.
    if (HWND owner = GetWindow(Handle(), GW_OWNER))
        EnableWindow(owner, TRUE);
    return true;
}

void CSplashWindow::OnTimer(UINT_PTR id) {
    if (id == kSplashTimer)
        EndDialog(IDOK);
}

// Stops the timer so it cannot fire for a window that is gone.
void CSplashWindow::OnDestroy() {
    KillTimer(Handle(), kSplashTimer);
}

}  // namespace tw
