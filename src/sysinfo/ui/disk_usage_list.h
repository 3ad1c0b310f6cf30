#pragma once
// The list of the disk-usage page: a virtual report view over the analysed tree, one folder at a
// time. Six columns, the share drawn as a bar, sorting by a header click, going into folders by
// double click or Enter and back up through "..", a context menu with the open, open-folder,
// save and properties commands, and the row colours of the result lists.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "app/settings.h"
#include "platform/file_system.h"
#include "results/export_table.h"
#include "results/row_colours.h"
#include "results/ui/sort_header.h"
#include "sysinfo/disk_usage_view.h"
#include "sysinfo/ui/disk_usage_kinds.h"

namespace tw {

class CDiskUsageList;

// The rows of the shown folder as "Сохранить в файл" writes them: the list's own cell texts.
class CDiskUsageListCells final : public IListCells {
  public:
    explicit CDiskUsageListCells(CDiskUsageList& list);
    std::size_t RowCount() const override;
    std::size_t ColumnCount() const override { return headers_.size(); }
    std::string Header(std::size_t column) const override { return headers_[column]; }
    std::string Cell(std::size_t row, std::size_t column) const override;

  private:
    CDiskUsageList& list_;
    std::vector<std::string> headers_;
};

class CDiskUsageList {
  public:
    CDiskUsageList() = default;
    ~CDiskUsageList();
    CDiskUsageList(const CDiskUsageList&) = delete;
    CDiskUsageList& operator=(const CDiskUsageList&) = delete;

    // Takes over the list control `list` (a report view with LVS_OWNERDATA). `files` answers
    // whether a row names an existing folder.
    void Attach(HWND list, const ListColours& colours, IFileSystem& files);
    HWND Handle() const { return list_; }
    void ApplySettings(const ListColours& colours);

    // Shows a finished analysis, which the list owns from now on, at its top folder.
    void SetView(std::shared_ptr<CDiskUsageView> view);
    // No analysis shown: no rows (while an analysis runs, and after a cancelled one).
    void Clear();
    const CDiskUsageView* View() const { return view_.get(); }

    std::size_t RowCount() const { return view_ ? view_->RowCount() : 0; }
    // The path of a row's file or folder, as the commands use it.
    std::string FullPath(std::size_t row) const;
    std::wstring CellText(std::size_t row, int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    // A click on the header of `column`.
    void OnColumnClick(int column);
    // Double click or Enter on `row`: ".." goes up, a folder goes in, anything else is opened.
    void ActivateRow(int row);

    // The page hands over the list's notifications; true when handled, with its result.
    bool HandleNotify(NMHDR* header, LRESULT& result);
    // The menu a right click would open now: 0 when the list is empty or nothing is selected.
    int ContextMenuId() const;
    bool ShowContextMenu(POINT screen);
    // Runs a command of the context menu on the selected row; false when it is not one.
    bool OnCommand(int id);

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void InsertColumns();
    void ShowRows(EntryIndex select);
    int SelectedRow() const;
    void OnGetDispInfo(NMLVDISPINFOW& info);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void DrawShareCell(HDC dc, std::size_t row, bool selected);

    HWND list_ = nullptr;
    IFileSystem* files_ = nullptr;
    CSortHeader header_;
    std::shared_ptr<CDiskUsageView> view_;
    CUsageKinds kinds_;
    ListColours colours_;
    int sortColumn_ = -1;
    bool ascending_ = false;
    std::wstring textBuffer_;
    // The system's colours, read when the list is attached; the bar is pure red.
    COLORREF highlightText_ = 0;
    COLORREF highlight_ = 0;
    COLORREF buttonFace_ = 0;
    COLORREF bar_ = RGB(255, 0, 0);
    HFONT font_ = nullptr;  // the list's, taken at the start of each paint
};

}  // namespace tw
