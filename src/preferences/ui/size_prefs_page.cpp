/*
 * Binds the size search page to a SizeCriteria owned by the caller. OnInitDialog copies the
 * criteria into the two empty-item boxes and the size limit controls. TakeData copies them back
 * only once the limit controls accept their values.
 */
#include "preferences/ui/size_prefs_page.h"

#include "resource.h"

namespace tw {

CSizePrefsPage::CSizePrefsPage(SizeCriteria& criteria)
    : CPreferencesPage(IDD_PREFS_SIZE), criteria_(criteria) {}

bool CSizePrefsPage::OnInitDialog() {
    SetTicked(IDC_PREFS_EMPTY_FILES, criteria_.findEmptyFiles);
    SetTicked(IDC_PREFS_EMPTY_FOLDERS, criteria_.findEmptyDirs);
    limits_.Show(Handle(), {criteria_.useGreaterThan, criteria_.greaterThan, criteria_.useLessThan,
                            criteria_.lessThan, criteria_.sizeUnit});
    return true;
}

bool CSizePrefsPage::OnCommand(int id, int code, HWND control) {
    // Every command reaches the limit controls before the base class sees it.
    limits_.OnCommand(Handle(), id);
    return CPreferencesPage::OnCommand(id, code, control);
}

bool CSizePrefsPage::TakeData() {
    // Starting from the stored values means an unticked value that cannot be read keeps its stored
    // number.
    SizeLimits limits{criteria_.useGreaterThan, criteria_.greaterThan, criteria_.useLessThan,
                      criteria_.lessThan, criteria_.sizeUnit};
    // On failure nothing is written, including the empty file and folder flags.
    if (!limits_.Take(Handle(), limits))
        return false;
    criteria_.useGreaterThan = limits.useLower;
    criteria_.greaterThan = limits.lower;
    criteria_.useLessThan = limits.useUpper;
    criteria_.lessThan = limits.upper;
    criteria_.sizeUnit = limits.unit;
    criteria_.findEmptyFiles = IsTicked(IDC_PREFS_EMPTY_FILES);
    criteria_.findEmptyDirs = IsTicked(IDC_PREFS_EMPTY_FOLDERS);
    // Runs after every field is stored, so it sees the new values together.
    NormalizeSizeCriteria(criteria_);
    return true;
}

}  // namespace tw
