/*
 * Shows the figures of a finished search in a dialog. The constructor keeps its own copy of the
 * statistics, and OnInitDialog writes each figure as text into its control and then centres the
 * dialog over its parent window.
 */
#include "search/ui/statistics_dialog.h"

#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {

CStatisticsDlg::CStatisticsDlg(const SearchStatistics& statistics)
    : CDialog(IDD_STATISTICS), statistics_(statistics) {}

bool CStatisticsDlg::OnInitDialog() {
    // Each figure is formatted as narrow text and widened for the wide-character control API.
    auto set = [this](int id, const std::string& text) {
        SetDlgItemTextW(Handle(), id, Widen(text).c_str());
    };
    set(IDC_STAT_IDENTICAL, ListFiguresText(statistics_.identical));
    set(IDC_STAT_SIZE, ListFiguresText(statistics_.bySize));
    set(IDC_STAT_MASK, ListFiguresText(statistics_.byMask));
    set(IDC_STAT_OLD, ListFiguresText(statistics_.byDate));
    set(IDC_STAT_TOTAL, FilesAnalysedText(statistics_.filesAnalysed));
    set(IDC_STAT_TIME, ElapsedText(statistics_.elapsedSeconds));

    // Centred on the parent window.
    if (HWND parent = GetParent(Handle())) {
        RECT parentRect{}, ownRect{};
        GetWindowRect(parent, &parentRect);
        GetWindowRect(Handle(), &ownRect);
        // Example: a parent 800 wide at left 100 and a dialog 300 wide give x = 100 + (800 - 300)
        // / 2 = 350. SWP_NOSIZE makes the zero width and height ignored.
        SetWindowPos(Handle(), nullptr,
                     parentRect.left +
                         (parentRect.right - parentRect.left - (ownRect.right - ownRect.left)) / 2,
                     parentRect.top +
                         (parentRect.bottom - parentRect.top - (ownRect.bottom - ownRect.top)) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    return true;
}

}  // namespace tw
