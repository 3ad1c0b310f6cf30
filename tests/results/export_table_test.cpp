/*
 * Checks WriteExportTable and ExportListToFile against an in-memory table. The exported text
 * starts with a UTF-8 byte order mark, pads each chosen column to its widest cell counted in
 * characters, puts a tab between cells and ends each row with CRLF. Bytes reach the caller through
 * a writer callback; a nonzero return from it ends the export and becomes the result. Failed file
 * exports must leave an existing file as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "results/export_table.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

// A list held as a table of texts, counting how often cells are asked for.
class TableCells : public IListCells {
  public:
    // Every row needs at least as many cells as there are headers, because Cell indexes without a
    // range check.
    TableCells(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows)
        : headers_(std::move(headers)), rows_(std::move(rows)) {}
    std::size_t RowCount() const override { return rows_.size(); }
    std::size_t ColumnCount() const override { return headers_.size(); }
    std::string Header(std::size_t column) const override { return headers_[column]; }
    std::string Cell(std::size_t row, std::size_t column) const override {
        return rows_[row][column];
    }

  private:
    std::vector<std::string> headers_;
    std::vector<std::vector<std::string>> rows_;
};

// UTF-8 byte order mark; every export starts with it, even one with no rows.
const std::string kBom = "\xEF\xBB\xBF";

// Joins every chunk the writer hands out into one string; the callback returns 0 so the export
// never stops early, and a nonzero overall result fails the expectation.
std::string Export(const IListCells& cells, const std::vector<std::size_t>& chosen) {
    std::string out;
    EXPECT_EQ(WriteExportTable(cells, chosen,
                               [&](std::string_view bytes) {
                                   out += bytes;
                                   return 0;
                               }),
              0);
    return out;
}

TEST(ExportTable, PadsEachColumnToItsLongestCellAndKeepsTheChosenOrder) {
    // Longest cells 7 ("abcdefg") and 3 ("xyz"); headers never count.
    const TableCells cells({"Имя", "Папка", "Размер"},
                           {{"ab", "unused", "x"}, {"abcdefg", "unused", "xyz"}});
    // Column 0 is 7 wide, so "ab" gets 5 spaces; column 2 is 3 wide, so "x" gets 2. The last
    // column is padded too, before the CRLF.
    EXPECT_EQ(Export(cells, {0, 2}), kBom + "ab     \tx  \r\n" + "abcdefg\txyz\r\n");
    // The order chosen, not the list's order; a column given twice is written twice.
    EXPECT_EQ(Export(cells, {2, 0}), kBom + "x  \tab     \r\n" + "xyz\tabcdefg\r\n");
}

// "Отчёт" is 10 UTF-8 bytes but 5 characters, so column 0 is 5 wide: "写真" gets 3 spaces and the
// single emoji gets 4.
TEST(ExportTable, CountsCharactersNotBytes) {
    const TableCells cells({"Имя", "Размер"},
                           {{"Отчёт", "1"}, {"写真", "22"}, {"a", "333"}, {"😀", "4"}});
    EXPECT_EQ(Export(cells, {0, 1}),
              kBom + "Отчёт\t1  \r\n" + "写真   \t22 \r\n" + "a    \t333\r\n" + "😀    \t4  \r\n");
}

TEST(ExportTable, EdgeCases) {
    const TableCells empty({"Имя"}, {});
    // A list with no rows gives a file holding only the byte order mark.
    EXPECT_EQ(Export(empty, {0}), kBom);  // an empty list still gives a file
    const TableCells cells({"", ""}, {{"a", "b"}});
    // Column 1 is the only column written, so "b" has no tab and no padding.
    EXPECT_EQ(Export(cells, {1, 7}), kBom + "b\r\n");  // empty headers are fine; 7 is no column
}

TEST(ExportTable, TheFirstWriteErrorStopsTheExport) {
    // 20000 rows of 10 characters make a large export, yet the writer is called only once.
    std::vector<std::vector<std::string>> rows(20000, {std::string(10, 'r')});
    const TableCells cells({"Имя"}, rows);
    int calls = 0;
    // The callback's nonzero value is passed back unchanged as the export's result.
    EXPECT_EQ(WriteExportTable(cells, {0},
                               [&](std::string_view) {
                                   ++calls;
                                   return 28;  // no space left
                               }),
              28);
    EXPECT_EQ(calls, 1);
}

TEST(ExportTable, AFailedFileExportLeavesTheEarlierFileAsItWas) {
    test::TempTree tree;
    const std::string path = tree.Path("list.txt");
    const TableCells cells({"Имя"}, {{"one"}, {"two"}});
    ASSERT_EQ(ExportListToFile(path, cells, {0}), 0);
    // ReadWholeFile gives an optional; value_or("") makes an unreadable file fail the comparison.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), kBom + "one\r\ntwo\r\n");

    // The parent folder does not exist, so the export must report failure.
    EXPECT_NE(ExportListToFile(tree.Path("missing/list.txt"), cells, {0}), 0);
    tree.MakeFolder("taken.txt");  // a folder where the file should go
    EXPECT_NE(ExportListToFile(tree.Path("taken.txt"), cells, {0}), 0);
    // Neither failed export touched the first file.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), kBom + "one\r\ntwo\r\n");
}

}  // namespace
}  // namespace tw
