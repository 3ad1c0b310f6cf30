#pragma once
// The header of the result lists: shows the sort column with an embossed triangle and shares
// the list's width among the columns when auto-arrange is on.
#include <windows.h>

namespace tw {

class CSortHeader {
  public:
    CSortHeader() = default;
    ~CSortHeader();
    CSortHeader(const CSortHeader&) = delete;
    CSortHeader& operator=(const CSortHeader&) = delete;

    // Subclasses `header`, the header control of a report-view list.
    void Attach(HWND header);
    void Detach();
    HWND Handle() const { return header_; }

    // Moves the sort mark to `column` (-1 for none) pointing up when ascending.
    void SetSortMark(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }

    void SetAutoArrange(bool on) { autoArrange_ = on; }
    bool AutoArrangeOn() const { return autoArrange_; }
    // Spreads the other columns over the width; `fixedColumn` keeps `fixedWidth` (-1: none).
    void AutoArrange(int fixedColumn = -1, int fixedWidth = 0);

    // The list forwards the header's owner-draw and notification messages, which go to it.
    bool DrawItem(const DRAWITEMSTRUCT& item);
    void OnHeaderNotify(const NMHDR& header);

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void SetOwnerDraw(int column, bool on);

    HWND header_ = nullptr;
    int sortColumn_ = -1;
    bool ascending_ = false;
    bool autoArrange_ = true;
};

}  // namespace tw
