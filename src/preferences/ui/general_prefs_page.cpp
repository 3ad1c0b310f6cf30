/*
 * Fills the general page from its GeneralOptions copy, keeps the recycle box tied to the
 * system-delete box, runs the shell integration as soon as its box is clicked, and writes the
 * controls back into the copy in TakeData. The integration state is held apart in integrate_.
 * OnInitDialog sets it, and only a click whose registration worked changes it, so TakeData hands
 * back the last state that actually took effect.
 */
#include "preferences/ui/general_prefs_page.h"

#include <commctrl.h>

#include "resource.h"

namespace tw {
namespace {

// These are the slider's range ends; a stored priority outside them is clamped before it reaches
// the slider.
constexpr int kLowestPriority = 0;
constexpr int kHighestPriority = 2;

}  // namespace

CGeneralPrefsPage::CGeneralPrefsPage(GeneralOptions& options, CShellIntegration& shell)
    : CPreferencesPage(IDD_PREFS_GENERAL), options_(options), shell_(shell) {}

bool CGeneralPrefsPage::OnInitDialog() {
    integrate_ = options_.integrate;
    SetTicked(IDC_PREFS_SYSTEM_DELETE, options_.useSystemDiskOperations);
    SetTicked(IDC_PREFS_RECYCLE, options_.removeToRecycleBin);
    SetTicked(IDC_PREFS_INTEGRATE, shell_.IsIntegrated());
    SetTicked(IDC_PREFS_SAVE_WINDOW, options_.saveWindowPos);
    SetTicked(IDC_PREFS_SAVE_SEARCH, options_.saveLastSearch);
    SetTicked(IDC_PREFS_SOUND, options_.soundAfterFinish);
    SetTicked(IDC_PREFS_SAFE_HIGH, options_.safeMode);
    // The two safety buttons work as a pair with exactly one ticked, and TakeData reads only the
    // high one.
    SetTicked(IDC_PREFS_SAFE_LOW, !options_.safeMode);
    HWND slider = Item(IDC_PREFS_PRIORITY);
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(kLowestPriority, kHighestPriority));
    SendMessageW(slider, TBM_SETTICFREQ, 1, 0);
    // A stored priority of 5 shows as 2 and -1 shows as 0; TakeData then saves the clamped slider
    // position.
    const int priority = options_.priority < kLowestPriority    ? kLowestPriority
                         : options_.priority > kHighestPriority ? kHighestPriority
                                                                : options_.priority;
    SendMessageW(slider, TBM_SETPOS, TRUE, priority);
    // Recycling is only offered while the system operations are used, and the click handler keeps
    // this in step.
    Enable(IDC_PREFS_RECYCLE, IsTicked(IDC_PREFS_SYSTEM_DELETE));
    return true;
}

bool CGeneralPrefsPage::OnCommand(int id, int code, HWND control) {
    if (code == BN_CLICKED && id == IDC_PREFS_SYSTEM_DELETE) {
        Enable(IDC_PREFS_RECYCLE, IsTicked(IDC_PREFS_SYSTEM_DELETE));
        return true;
    }
    if (code == BN_CLICKED && id == IDC_PREFS_INTEGRATE) {
        OnIntegrateClicked();
        return true;
    }
    return CPreferencesPage::OnCommand(id, code, control);
}

void CGeneralPrefsPage::OnIntegrateClicked() {
    const bool wanted = IsTicked(IDC_PREFS_INTEGRATE);
    // Registration can take a while, so the wait cursor stays until the box has been reset.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const IntegrationOutcome outcome = shell_.Integrate(wanted);
    // The box shows what the registry holds now, whatever the tool said.
    SetTicked(IDC_PREFS_INTEGRATE, shell_.IsIntegrated());
    SetCursor(previous);
    // On failure integrate_ keeps its old value, and the warning appears only after the cursor is
    // restored.
    if (outcome.failure == IntegrationFailure::kNone) {
        integrate_ = wanted;
        return;
    }
    ShowWarning(GetAncestor(Handle(), GA_ROOT),
                IntegrationFailureText(outcome, wanted, shell_.LibraryPath()));
}

bool CGeneralPrefsPage::TakeData() {
    options_.useSystemDiskOperations = IsTicked(IDC_PREFS_SYSTEM_DELETE);
    options_.removeToRecycleBin = IsTicked(IDC_PREFS_RECYCLE);
    options_.integrate = integrate_;
    options_.saveWindowPos = IsTicked(IDC_PREFS_SAVE_WINDOW);
    options_.saveLastSearch = IsTicked(IDC_PREFS_SAVE_SEARCH);
    options_.soundAfterFinish = IsTicked(IDC_PREFS_SOUND);
    // TBM_GETPOS returns the slider's position, which its range keeps within 0 to 2.
    options_.priority = static_cast<std::int32_t>(
        SendDlgItemMessageW(Handle(), IDC_PREFS_PRIORITY, TBM_GETPOS, 0, 0));
    options_.safeMode = IsTicked(IDC_PREFS_SAFE_HIGH);
    return true;
}

}  // namespace tw
