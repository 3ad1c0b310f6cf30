#pragma once
// A result list: a virtual report-view list with check boxes over a row model it owns. Check
// boxes, colours, counters and sorting work on the model; the control paints what is visible.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/file_system.h"
#include "results/result_rows.h"
#include "results/row_colours.h"
#include "results/ui/shell_kinds.h"
#include "results/ui/sort_header.h"
#include "search/file_record.h"
#include "search/found_row.h"

namespace tw {

// Which rows a refresh looks at: rows whose file is gone leave the list.
enum class PurgeScope : std::uint8_t { kCheckedRows, kAllRows };
// The dates a row added by path shows.
enum class PathRowDates : std::uint8_t { kAll, kLastAccessOnly };

class CResultList {
  public:
    CResultList() = default;
    virtual ~CResultList();
    CResultList(const CResultList&) = delete;
    CResultList& operator=(const CResultList&) = delete;

    // Takes over the list control `list` (a report view with LVS_OWNERDATA) of a page; `files`
    // is what the list asks about its rows' files.
    void Attach(HWND list, const ListColours& colours, IFileSystem& files);
    HWND Handle() const { return list_; }

    virtual void PurgeMissing(PurgeScope scope);
    virtual std::uint64_t TotalSizeOnDisk() const { return rows_.Counters().totalSizeOnDisk; }
    virtual std::uint64_t ItemSize(size_t row) const;
    virtual std::uint64_t ItemSizeOnDisk(size_t row) const;
    virtual void AddRecord(const FileRecord& record, std::uint32_t background,
                           std::uint32_t textColour);
    virtual void AddPath(const std::string& path, std::uint32_t attributes, std::uint64_t size,
                         std::uint32_t background, std::uint32_t textColour);
    virtual void Clear();
    virtual void RemoveItem(size_t row);
    // Removes every row for which `remove(row)` holds (rows numbered as they were), in one pass;
    // the control and the labels learn the new figures once.
    void RemoveRowsIf(const std::function<bool(size_t row)>& remove);
    virtual std::string FullPath(size_t row) const;

    // Appends the rows a search found, as one bulk operation.
    virtual void AddFoundRows(const FoundRowBatch& batch);
    // Appends rows read back for paths (a results file's), each as AddPath makes its row with
    // the default colours, as one bulk operation.
    virtual void AddPathRows(const FoundRowBatch& rows);

    void ApplySettings(const ListColours& colours);
    void SetSortingEnabled(bool enabled) { sortingEnabled_ = enabled; }
    bool SortingEnabled() const { return sortingEnabled_; }
    void UpdateTotalsDisplay();
    void UpdateCheckedDisplay();

    // A click on the header of `column`.
    void OnColumnClick(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    size_t Count() const { return rows_.Count(); }
    bool IsChecked(size_t row) const { return rows_.Row(row).Checked(); }
    void SetChecked(size_t row, bool checked);
    // Sets the check box of each of `rows`; the labels and the control are updated once.
    void SetCheckedRows(const std::vector<size_t>& rows, bool checked);
    const CResultRows& Rows() const { return rows_; }
    // For the operations on files: a row's fixed text colour and its size on disk.
    void SetRowTextColour(size_t row, std::uint32_t colour);
    void SetRowSizeOnDisk(size_t row, std::uint64_t sizeOnDisk);
    CSortHeader& Header() { return header_; }
    const ListColours& Colours() const { return colours_; }

    // The page hands over the list's notifications; true when handled, with its result.
    bool HandleNotify(NMHDR* header, LRESULT& result);
    // Commands of the context menu and the page's buttons.
    virtual bool OnCommand(int id);
    // Commands that act on files or marks: they go to whoever the page says.
    void SetCommandSink(std::function<void(int id)> sink) { commandSink_ = std::move(sink); }

    // The menu a right click would open now: 0 when the list is empty or nothing is selected.
    int ContextMenuId() const;
    // Opens that menu at `screen`; false when there is none. The chosen command is run.
    bool ShowContextMenu(POINT screen);

  protected:
    // Turns the counter labels off for a bulk operation and updates them once at its end.
    class CBulkScope {
      public:
        explicit CBulkScope(CResultList& list);
        ~CBulkScope();
        CBulkScope(const CBulkScope&) = delete;
        CBulkScope& operator=(const CBulkScope&) = delete;

      private:
        CResultList& list_;
    };

    // The menu of a file row (a folder row always has its own).
    virtual int FileMenuId() const;
    // Appends one row; false when the record is not listed (a system folder).
    bool AppendRecord(const FileRecord& record, std::uint32_t background, std::uint32_t textColour,
                      std::uint32_t groupKey);
    // A row as AddPath makes it from a record read for a path: a folder's size cells stay
    // empty, and PathRowDates::kLastAccessOnly leaves the creation and last-write dates out
    // (the identical list's rows added by path). False when the record is not listed.
    bool AppendPathRecord(FileRecord record, std::uint32_t background, std::uint32_t textColour,
                          std::uint32_t groupKey, PathRowDates dates);
    bool AppendPath(const std::string& path, std::uint32_t attributes, std::uint64_t size,
                    std::uint32_t background, std::uint32_t textColour, std::uint32_t groupKey,
                    PathRowDates dates);
    // After rows were added in bulk: the control and the labels are brought up to date once
    // the waiting batches have been taken.
    void ScheduleSync();
    void FlushSync();
    // Hands a command that acts on files or marks to the page.
    void ForwardCommand(int id);
    // The control learns the new row count and repaints.
    void SyncItemCount(bool keepView);
    void Repaint();

    CResultRows rows_;
    ListColours colours_;
    bool totalsDisplay_ = true;
    bool checkedDisplay_ = true;

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void InsertColumns();
    void OnGetDispInfo(NMLVDISPINFOW& info);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void OnClick(const NMITEMACTIVATE& click);
    void ToggleSelected();
    int FindRowByName(const NMLVFINDITEMW& find) const;
    void SetLabel(int id, const std::wstring& text);
    RowLook LookOf(const FileRecord& record, std::uint32_t background, std::uint32_t textColour);
    std::int64_t LocalBias();

    HWND list_ = nullptr;
    IFileSystem* files_ = nullptr;
    CSortHeader header_;
    CShellKinds kinds_;
    std::function<void(int id)> commandSink_;
    int sortColumn_ = -1;
    bool ascending_ = false;
    bool sortingEnabled_ = true;
    bool biasKnown_ = false;
    bool syncPending_ = false;
    std::int64_t localBias_ = 0;
    std::wstring textBuffer_;
};

}  // namespace tw
