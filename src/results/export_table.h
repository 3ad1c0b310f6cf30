#pragma once
// A list written to a text file as a table: the chosen columns, each padded on the right to its
// widest cell, joined by a tab, one line per row. The list makes each cell's text when asked, so
// a million rows are never held twice as text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The cells of a list in display order, as the export reads them.
class IListCells {
  public:
    virtual ~IListCells() = default;
    virtual std::size_t RowCount() const = 0;
    virtual std::size_t ColumnCount() const = 0;
    virtual std::string Header(std::size_t column) const = 0;
    virtual std::string Cell(std::size_t row, std::size_t column) const = 0;
};

struct ExportColumn {
    std::size_t index = 0;  // the list's column
    std::size_t width = 0;  // in characters: the longest cell of the column (headers do not count)
};

// Characters of UTF-8 text (code points), which is what padding counts.
std::size_t CharacterCount(std::string_view utf8);

// The chosen columns, by the list's column index in the order given, with their widths. Indices
// outside the list are dropped.
std::vector<ExportColumn> MeasureColumns(const IListCells& cells,
                                         const std::vector<std::size_t>& chosen);

// Appends the line of `row`: every cell padded to its column's width, tab-separated, CR LF.
void AppendExportLine(std::string& out, const IListCells& cells, std::size_t row,
                      const std::vector<ExportColumn>& columns);

// Writes the table: the UTF-8 byte order mark, then every row's line, in pieces of bounded size.
// `write` returns 0 or an error code; the first error stops the export and is returned.
int WriteExportTable(const IListCells& cells, const std::vector<std::size_t>& chosen,
                     const std::function<int(std::string_view)>& write);

// Writes the table to `path` through a temporary file moved into place when complete, so a
// failed write leaves any earlier file as it was. 0 or the OS error code.
int ExportListToFile(const std::string& path, const IListCells& cells,
                     const std::vector<std::size_t>& chosen);

}  // namespace tw
