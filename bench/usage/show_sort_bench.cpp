// Times what the disk-usage list does when it shows a folder of 100,000 entries: building its
// rows and sorting them by every column both ways. Built and run by bench/usage/run.sh.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/file_system.h"
#include "support/wide_folder.h"
#include "sysinfo/disk_usage_scan.h"
#include "sysinfo/disk_usage_view.h"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

using test::CWideFolder;

// Wall time and the thread's own processor time, so that a machine busy with other work can be
// told apart from slow code.
struct Timer {
    Clock::time_point wall = Clock::now();
    std::clock_t cpu = std::clock();
    double WallMs() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - wall).count();
    }
    double CpuMs() const {
        return 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    }
};

}  // namespace

int main() {
    constexpr std::uint32_t kChildren = 100000;
    CWideFolder files(kChildren, "/bench/");
    CDiskUsageView view(ScanDiskUsage(files, "/bench", nullptr));
    const EntryIndex wide = view.RowEntry(0);
    // The type column sorts by a name per extension, as the page gives it.
    view.SetTypeNames([&view](EntryIndex entry) -> std::string_view {
        const std::string_view name = view.Tree().Name(entry);
        const auto dot = name.rfind('.');
        return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    });

    double worstShow = 0;
    double worstShowCpu = 0;
    for (int run = 0; run < 5; ++run) {
        view.ShowFolder(DiskUsageTree::Root());
        const Timer timer;
        view.ShowFolder(wide);
        worstShow = std::max(worstShow, timer.WallMs());
        worstShowCpu = std::max(worstShowCpu, timer.CpuMs());
    }
    std::printf("show a folder of %u entries   %7.1f ms  (processor %.1f ms; worst of 5)\n",
                kChildren, worstShow, worstShowCpu);
    static const char* const kColumns[] = {"name",         "size",  "share",
                                           "size on disk", "slack", "type"};
    double worstSort = 0;
    double worstSortCpu = 0;
    for (int column = 0; column < kUsageColumnCount; ++column) {
        for (int direction = 0; direction < 2; ++direction) {
            const Timer timer;
            view.ClickColumn(column);
            const double wall = timer.WallMs();
            const double cpu = timer.CpuMs();
            worstSort = std::max(worstSort, wall);
            worstSortCpu = std::max(worstSortCpu, cpu);
            std::printf("sort by %-12s %-10s %7.1f ms  (processor %.1f ms)\n", kColumns[column],
                        view.Ascending() ? "ascending" : "descending", wall, cpu);
        }
    }
    std::printf("worst sort                      %7.1f ms  (processor %.1f ms)\n", worstSort,
                worstSortCpu);
    return 0;
}
