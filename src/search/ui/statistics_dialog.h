#pragma once
// The figures of a finished search: rows and size per result list, files analysed, time.
#include "framework/dialog.h"
#include "search/statistics_text.h"

namespace tw {

class CStatisticsDlg : public CDialog {
  public:
    explicit CStatisticsDlg(const SearchStatistics& statistics);

  protected:
    bool OnInitDialog() override;

  private:
    SearchStatistics statistics_;
};

}  // namespace tw
