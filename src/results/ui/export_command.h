#pragma once
// "Сохранить в файл" on a list: the file and the columns are asked for on the user-interface
// thread, then the list's own cell texts are written as a padded table.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/export_table.h"

namespace tw {

class CResultList;

// The header texts of a list-view control's columns, in column order.
std::vector<std::string> ListViewHeaders(HWND list);

// A result list as the export reads it: the control's headers and the rows' cell texts, made
// one at a time.
class CResultListCells final : public IListCells {
  public:
    explicit CResultListCells(const CResultList& list);
    std::size_t RowCount() const override;
    std::size_t ColumnCount() const override { return headers_.size(); }
    std::string Header(std::size_t column) const override { return headers_[column]; }
    std::string Cell(std::size_t row, std::size_t column) const override;

  private:
    const CResultList& list_;
    std::vector<std::string> headers_;
};

// How the export asks the user; tests answer in place of the windows.
struct ExportQuestions {
    // The file to write; nothing when the user cancelled.
    std::function<std::optional<std::string>(HWND owner)> file;
    // The columns to write, by index, from the header texts.
    std::function<std::vector<std::size_t>(HWND owner, std::vector<std::string> names)> columns;
};
// The system's save dialog and CColumnsDlg.
ExportQuestions WindowExportQuestions();

// The whole command. Any list can use it: a result page passes CResultListCells, another list
// (the disk-usage list) an IListCells of its own. Nothing is written when the file dialog is
// cancelled or no column is left; a failed write shows an error and leaves any earlier file.
void RunExportCommand(HWND owner, const IListCells& cells,
                      const ExportQuestions& questions = WindowExportQuestions());

}  // namespace tw
