#pragma once
// Where to search and what to look for: the folder list and the four kinds of search.
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace tw {

class CSearchParamsDialog : public CDialog {
public:
    explicit CSearchParamsDialog(std::vector<std::string> folders);

    void SetFlags(bool duplicates, bool byMask, bool byDate, bool bySize, bool images);

    // After OK: the folders (each ending in a backslash) and the chosen kinds.
    const std::vector<std::string>& Folders() const { return folders_; }
    bool FindDuplicates() const { return duplicates_; }
    bool FindByMask() const { return byMask_; }
    bool FindByDate() const { return byDate_; }
    bool FindBySize() const { return bySize_; }
    bool FindImages() const { return images_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;

private:
    std::vector<std::string> folders_;
    bool duplicates_ = false;
    bool byMask_ = false;
    bool byDate_ = false;
    bool bySize_ = false;
    bool images_ = false;
};

}  // namespace tw
