/*
 * Writes a list as a padded, tab-separated UTF-8 table. MeasureColumns reads every chosen cell
 * once to find the widths, then AppendExportLine reads each cell again to build its line. The list
 * therefore produces each cell twice but never holds the whole table. Output goes through a write
 * callback in pieces, which ExportListToFile connects to an atomic file writer.
 */
#include "results/export_table.h"

#include <algorithm>

#include "platform/atomic_file.h"

namespace tw {

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
    // Every byte that is not a continuation byte starts a character.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        // Continuation bytes have the bit pattern 10xxxxxx, so é (C3 A9) counts as one.
        return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
    }));
}

std::vector<ExportColumn> MeasureColumns(const IListCells& cells,
                                         const std::vector<std::size_t>& chosen) {
    std::vector<ExportColumn> columns;
    for (std::size_t index : chosen) {
        if (index < cells.ColumnCount()) {
            // Duplicates are kept: {0, 0} exports column 0 twice.
            columns.push_back({index, 0});
        }
    }
    const std::size_t rows = cells.RowCount();
    for (std::size_t row = 0; row < rows; ++row) {
        for (auto& column : columns) {
            column.width = std::max(column.width, CharacterCount(cells.Cell(row, column.index)));
        }
    }
    return columns;
}

void AppendExportLine(std::string& out, const IListCells& cells, std::size_t row,
                      const std::vector<ExportColumn>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        const std::string text = cells.Cell(row, columns[i].index);
        out += text;
        const std::size_t length = CharacterCount(text);
        if (length < columns[i].width) {
            // Padding also follows the last column, so every line of a column has the same length.
            out.append(columns[i].width - length, ' ');
        }
    }
    out += "\r\n";
}

int WriteExportTable(const IListCells& cells, const std::vector<std::size_t>& chosen,
                     const std::function<int(std::string_view)>& write) {
    const auto columns = MeasureColumns(cells, chosen);
    std::string buffer(kByteOrderMark);
    const std::size_t rows = cells.RowCount();
    for (std::size_t row = 0; row < rows; ++row) {
        AppendExportLine(buffer, cells, row, columns);
        // A piece can pass 64 KiB by at most one line, as the check comes after the append.
        if (buffer.size() >= kFlushAt) {
            if (int error = write(buffer)) {
                return error;
            }
            buffer.clear();
        }
    }
    // With no rows the buffer still holds the byte order mark, so a file of just those three bytes
    // is written.
    return buffer.empty() ? 0 : write(buffer);
}

int ExportListToFile(const std::string& path, const IListCells& cells,
                     const std::vector<std::size_t>& chosen) {
    CAtomicFileWriter writer(path);
    if (int error = writer.Open()) {
        return error;
    }
    if (int error = WriteExportTable(cells, chosen,
                                     [&](std::string_view bytes) { return writer.Write(bytes); })) {
        return error;
    }
    // Reached only when every write returned 0.
    return writer.Commit();
}

}  // namespace tw
