/*
 * Runs the duplicate-search preference page on the DuplicateCriteria it is given. The size limits
 * and the excluded folders are handled by their own sections, to which this page passes its
 * messages. TakeData first lets the size section check its fields and only then writes any field,
 * so a refusal changes nothing.
 */
#include "preferences/ui/dup_prefs_page.h"

#include "resource.h"

namespace tw {

CDupPrefsPage::CDupPrefsPage(DuplicateCriteria& criteria, std::vector<std::string>& recentFolders,
                             IFileSystem& files)
    : CPreferencesPage(IDD_PREFS_DUPLICATES),
      criteria_(criteria),
      recent_(recentFolders),
      files_(files) {}

bool CDupPrefsPage::OnInitDialog() {
    SetTicked(IDC_PREFS_FIND_FILES, criteria_.compareFiles);
    // The two radios are set as a pair from one flag; TakeData reads only the files radio back.
    SetTicked(IDC_PREFS_FIND_FOLDERS, !criteria_.compareFiles);
    limits_.Show(Handle(), {criteria_.useSizeAtLeast, criteria_.sizeAtLeast,
                            criteria_.useSizeAtMost, criteria_.sizeAtMost, criteria_.sizeUnit});
    SetTicked(IDC_PREFS_REMOVE_UNPAIRED, criteria_.removeUnpaired);
    folders_.Attach(Handle(), IDC_PREFS_FOLDER_BAR, criteria_.excludeDirs, recent_, files_);
    return true;
}

bool CDupPrefsPage::OnCommand(int id, int code, HWND control) {
    if (folders_.OnCommand(id))
        return true;
    // The size section sees every command the folder bar did not take, and the base class still
    // gets it afterwards.
    limits_.OnCommand(Handle(), id);
    return CPreferencesPage::OnCommand(id, code, control);
}

bool CDupPrefsPage::OnNotify(NMHDR* header, LRESULT&) {
    return folders_.OnNotify(header);
}

bool CDupPrefsPage::TakeData() {
    SizeLimits limits{criteria_.useSizeAtLeast, criteria_.sizeAtLeast, criteria_.useSizeAtMost,
                      criteria_.sizeAtMost, criteria_.sizeUnit};
    // The limits are gathered into a local copy, so a refusal leaves criteria_ untouched.
    if (!limits_.Take(Handle(), limits))
        return false;
    criteria_.useSizeAtLeast = limits.useLower;
    criteria_.sizeAtLeast = limits.lower;
    criteria_.useSizeAtMost = limits.useUpper;
    criteria_.sizeAtMost = limits.upper;
    criteria_.sizeUnit = limits.unit;
    criteria_.compareFiles = IsTicked(IDC_PREFS_FIND_FILES);
    criteria_.removeUnpaired = IsTicked(IDC_PREFS_REMOVE_UNPAIRED);
    criteria_.excludeDirs = folders_.Folders();
    // Normalizing runs after every field is written.
    NormalizeDuplicateCriteria(criteria_);
    return true;
}

}  // namespace tw
