#pragma once
// The rows of one result list: the model behind a virtual list view. It keeps every row's
// RowInfo, the texts the rows share (folders, type names) once, the file names in one store,
// and the counters of all rows and of checked rows, kept up to date on every change.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "results/row_colours.h"
#include "results/row_info.h"
#include "search/file_record.h"

namespace tw {

// What a list decides about a new row that the row's record does not say.
struct RowLook {
    RowColours colours;
    std::uint32_t kind = 0;      // type name and icon, as AddKind numbered them
    std::int64_t localBias = 0;  // what local time adds to UTC, in file-time units
    bool noSizeText = false;     // a folder added by path: its size cells stay empty
};

// The type name and the shell's small-icon index shared by rows of one kind of file.
struct RowKind {
    std::string typeName;
    int icon = -1;
};

struct RowCounters {
    std::uint32_t totalCount = 0;
    std::uint64_t totalSizeOnDisk = 0;
    std::uint32_t checkedCount = 0;
    std::uint64_t checkedSizeOnDisk = 0;
};

class CResultRows {
  public:
    CResultRows();

    // Appends a row for `record` (its path without a trailing separator) at the end; the texts
    // are copied. Returns the row's index.
    size_t Append(const FileRecord& record, std::uint32_t groupKey = 0, const RowLook& look = {});
    void Reserve(size_t rows);

    size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    const RowInfo& Row(size_t row) const { return rows_[row]; }
    std::string_view Name(size_t row) const;
    // The containing folder, ending with the separator.
    std::string_view Folder(size_t row) const { return folders_[rows_[row].folder]; }
    std::string FullPath(size_t row) const;
    const RowKind& KindOf(size_t row) const { return kinds_[rows_[row].kind]; }
    // The text a list shows in `column` (ResultColumn).
    std::string CellText(size_t row, int column) const;

    // Kinds are registered by whoever knows type names and icons; kind 0 is "unknown".
    std::uint32_t AddKind(RowKind kind);
    size_t KindCount() const { return kinds_.size(); }

    // True when the check state changed; the counters follow.
    bool SetChecked(size_t row, bool checked);
    void SetBackground(size_t row, std::uint32_t background) { rows_[row].background = background; }
    void SetTextColour(size_t row, std::uint32_t colour) { rows_[row].textColour = colour; }
    // A new size on disk (after compression); the counters follow.
    void SetSizeOnDisk(size_t row, std::uint64_t sizeOnDisk);

    void Remove(size_t row);
    // Removes every row for which `remove(row)` holds, in one pass; returns how many went.
    size_t RemoveIf(const std::function<bool(size_t row)>& remove);
    void Clear();

    // Reorders the rows by `column`; rows that compare equal keep their order.
    void Sort(int column, bool ascending);

    // Consecutive groups (runs of equal group key and size) alternate between `shade` and
    // `plain`, starting with `shade` unless the first group has key 0 and size 0.
    void ShadeGroups(std::uint32_t shade, std::uint32_t plain);
    // Removes every row whose group (run of equal size and group key) has no other member.
    size_t RemoveUnpaired();

    const RowCounters& Counters() const { return counters_; }
    // Bytes held by the rows and their texts.
    size_t MemoryUsage() const;

  private:
    std::uint32_t InternFolder(std::string_view folder);
    void Uncount(const RowInfo& row);
    void ApplyOrder(const std::vector<std::uint32_t>& order);
    void SortByName(std::vector<std::uint32_t>& order, bool ascending) const;
    std::vector<std::uint32_t> RankTexts(const std::vector<std::string_view>& texts,
                                         bool ascending) const;

    std::vector<RowInfo> rows_;
    std::string names_;
    std::deque<std::string> folders_;  // a deque keeps the texts where the index points
    std::unordered_map<std::string_view, std::uint32_t> folderIndex_;
    std::uint32_t lastFolder_ = 0;
    std::vector<RowKind> kinds_;
    RowCounters counters_;
};

}  // namespace tw
