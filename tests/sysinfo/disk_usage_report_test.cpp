/*
 * Tests FormatUsageReport on trees from ScanDiskUsage. The report has one tab-separated "usage"
 * line per entry down to the depth asked for, largest size on disk first, and a closing "total"
 * line. Each line gives size, size on disk, unused bytes and a share of the first line's size on
 * disk.
 */
#include <gtest/gtest.h>

#include "sysinfo/disk_usage_report.h"
#include "sysinfo/disk_usage_scan.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::CScriptedFileSystem;
using test::ScriptedFolder;
using test::ScriptedPath;
using test::ScriptedRoot;

TEST(DiskUsageReport, ListsLargestFirstToTheDepthAskedWithSharesOfTheFirstLine) {
    CScriptedFileSystem fs;
    // 1000-byte clusters keep the figures round. The 1-byte file and the 500-byte file each take
    // 1000 bytes, so the root has 3501 bytes, 5000 on disk and 1499 unused.
    fs.SetVolume({false, 1000});
    fs.AddSizedFile(ScriptedPath("small/a"), 1);
    fs.AddSizedFile(ScriptedPath("big/x"), 2000);
    fs.AddSizedFile(ScriptedPath("big/deeper/y"), 500);
    fs.AddSizedFile(ScriptedPath("file"), 1000);
    // A reparse-point folder is listed with all figures zero, so it sorts last.
    fs.AddFolder(ScriptedPath("link"), kAttrReparsePoint);
    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder(), nullptr);

    const auto line = [](const std::string& path, const char* figures) {
        return "usage\t" + path + "\t" + figures + "\n";
    };
    const std::string top = line(ScriptedRoot(), "3501\t5000\t1499\t100.0");
    // big holds 2000 + 500 bytes and takes 2000 + 1000 on disk; its share is 3000 / 5000 = 60.0.
    const std::string big = line(ScriptedPath("big"), "2500\t3000\t500\t60.0");
    const std::string file = line(ScriptedPath("file"), "1000\t1000\t0\t20.0");
    const std::string small = line(ScriptedPath("small"), "1\t1000\t999\t20.0");
    const std::string link = line(ScriptedPath("link"), "0\t0\t0\t0.0");
    const std::string total = "total\t8\n";
    // Depth 0 gives only the root line and the total.
    EXPECT_EQ(FormatUsageReport(tree, 0), top + total);
    // Equal sizes on disk: folders first, then by name.
    EXPECT_EQ(FormatUsageReport(tree, 1), top + big + small + file + link + total);
    // At depth 2 the folder big/deeper is listed but its file y, one level further down, is not.
    EXPECT_EQ(FormatUsageReport(tree, 2),
              top + big + line(ScriptedPath("big/x"), "2000\t2000\t0\t40.0") +
                  line(ScriptedPath("big/deeper"), "500\t1000\t500\t20.0") + small +
                  line(ScriptedPath("small/a"), "1\t1000\t999\t20.0") + file + link + total);
}

TEST(DiskUsageReport, AnEmptyFolderSharesNothing) {
    CScriptedFileSystem fs;
    fs.AddFolder(ScriptedPath("nothing"));
    const DiskUsageTree tree = ScanDiskUsage(fs, ScriptedFolder("nothing"), nullptr);
    // A folder with nothing in it has a size on disk of 0, and its share is printed as 0.0.
    EXPECT_EQ(FormatUsageReport(tree, 1),
              "usage\t" + ScriptedPath("nothing") + "\t0\t0\t0\t0.0\ntotal\t0\n");
}

}  // namespace
}  // namespace tw
