/*
 * Tests RunDiskUsageAnalysis over a scripted file system. It checks the view built for the root,
 * sorted by the chosen column, and the text of every cell, including the size texts. It also
 * checks stepping into a folder, and a cancelled run that returns no view followed by a run that
 * works.
 */
#include <gtest/gtest.h>

#include "sysinfo/disk_usage_analysis.h"
#include "sysinfo/disk_usage_cells.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;

// Collects the text of every column of one row. "Файл" is passed as the text for the type column
// only, which is why each expected row ends in it.
std::vector<std::string> RowTexts(const CDiskUsageView& view, std::size_t row) {
    std::vector<std::string> cells;
    for (int column = 0; column < kUsageColumnCount; ++column) {
        cells.push_back(UsageCellText(view, row, column, column == kUsageType ? "Файл" : ""));
    }
    return cells;
}

TEST(DiskUsageAnalysis, ShowsTheRootInTheChosenOrderWithTheListsSizeTexts) {
    CScriptedFileSystem fs;
    // 4096-byte clusters: the one-byte file takes 4096 bytes on disk and leaves 4095 (3.999 KB)
    // unused.
    fs.SetVolume({false, 4096, 409600});
    fs.AddSizedFile(ScriptedPath("one byte"), 1);
    fs.AddSizedFile(ScriptedPath("empty"), 0);
    fs.AddSizedFile(ScriptedPath("two clusters"), 8192);
    fs.AddSizedFile(ScriptedPath("d/over 4 GiB"), 5000000000ULL);
    OperationProgress progress;

    // Sorting by size puts the rows in this order: d (5000000000), two clusters (8192), one byte
    // (1), empty (0). d on disk is 5000000000 rounded up to a multiple of 4096, which is
    // 5000003584; that leaves 3584 bytes, or 3.5 KB, and 5000000000 / 2^30 gives 4.657 GB.
    auto view = RunDiskUsageAnalysis(fs, ScriptedFolder(), progress, kUsageSize, false);
    ASSERT_TRUE(view);
    EXPECT_EQ(*progress.Line2(), "Сортировка...");
    EXPECT_EQ(view->SortColumn(), kUsageSize);
    ASSERT_EQ(view->RowCount(), 4u);
    // A folder of the top: shares of the folder's own size on disk (not a volume root here).
    EXPECT_EQ(RowTexts(*view, 0),
              (std::vector<std::string>{"d", "4.657 GB", "99%", "4.657 GB", "3.5 KB", "Файл"}));
    EXPECT_EQ(RowTexts(*view, 1),
              (std::vector<std::string>{"two clusters", "8 KB", "0%", "8 KB", "0", "Файл"}));
    EXPECT_EQ(RowTexts(*view, 2),
              (std::vector<std::string>{"one byte", "1", "0%", "4 KB", "3.999 KB", "Файл"}));
    EXPECT_EQ(RowTexts(*view, 3), (std::vector<std::string>{"empty", "0", "0%", "0", "0", "Файл"}));

    // Activating row 0 enters d. Row 0 then becomes ".." with empty cells, and d's only file holds
    // all of d's size on disk.
    ASSERT_TRUE(view->Activate(0));
    EXPECT_EQ(RowTexts(*view, 0), (std::vector<std::string>{"..", "", "", "", "", ""}));
    EXPECT_EQ(UsageCellText(*view, 1, kUsageShare, ""), "100%");
}

TEST(DiskUsageAnalysis, ACancelledAnalysisShowsNothingAndTheNextOneWorks) {
    CScriptedFileSystem fs;
    fs.AddSizedFile(ScriptedPath("a/file"), 10);
    OperationProgress progress;
    // The cancel is requested before the run starts, so no view comes back. The next run works
    // only after ClearCancel; with sort column -1 it keeps no sort.
    progress.RequestCancel();
    EXPECT_FALSE(RunDiskUsageAnalysis(fs, ScriptedFolder(), progress, -1, false));

    progress.ClearCancel();
    auto view = RunDiskUsageAnalysis(fs, ScriptedFolder(), progress, -1, false);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->SortColumn(), -1);
    EXPECT_EQ(view->Tree()[DiskUsageTree::Root()].Size(), 10u);
}

}  // namespace
}  // namespace tw
