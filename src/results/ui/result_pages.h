#pragma once
// The result pages as the search and the results file reach them. The main window owns the pages
// and implements this, so nothing below it needs to know the main window.
#include <string>

#include "search/found_row.h"

namespace tw {

class CResultPage;

class IResultPages {
  public:
    virtual ~IResultPages() = default;
    // The page that shows `list`; null for a list without a page of its own (the find list).
    virtual CResultPage* PageOf(ResultListKind list) = 0;
    // Brings the page of `list` to the front.
    virtual void ShowPage(ResultListKind list) = 0;
    // The tip of the program's tray icon, which says what the program is doing.
    virtual void ShowStatus(const std::wstring& text) = 0;
};

}  // namespace tw
