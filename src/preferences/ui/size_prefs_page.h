#pragma once
// "Поиск по размеру" (dialog 118): empty files, empty folders and the size limits.
#include "preferences/ui/preferences_page.h"
#include "preferences/ui/size_limit_controls.h"
#include "search/criteria.h"

namespace tw {

class CSizePrefsPage : public CPreferencesPage {
  public:
    explicit CSizePrefsPage(SizeCriteria& criteria);

    bool TakeData() override;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;

  private:
    SizeCriteria& criteria_;
    CSizeLimitControls limits_;
};

}  // namespace tw
