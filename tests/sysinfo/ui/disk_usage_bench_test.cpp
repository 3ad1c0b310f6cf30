// Times the disk-usage list under Wine on a folder of 100,000 entries: going into it (rows,
// order, the control's new count and first paint) and sorting it by each column both ways.
// Disabled: it measures, it does not test; bench/usage/page.sh runs it.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "framework/long_operation.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "resource.h"
#include "sysinfo/disk_usage_scan.h"
#include "sysinfo/ui/disk_usage_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

// A drive "B:\" with one folder "wide" of `count` files and folders, made up as it is listed.
class CWideFolder final : public IFileSystem {
  public:
    explicit CWideFolder(std::uint32_t count) : count_(count) {}
    int List(const std::string& folder, std::string_view,
             const std::function<bool(const DirEntry&)>& deliver) override {
        static const char* const kWords[] = {"report", "IMG", "data", "Фото", "backup", "notes"};
        static const char* const kExtensions[] = {".txt", ".jpg", ".dat", ".log", ".pdf", ""};
        DirEntry entry;
        if (folder == "B:\\") {
            entry.name = "wide";
            entry.attributes = kAttrDirectory;
            deliver(entry);
            return 0;
        }
        if (folder != "B:\\wide\\") {
            return 0;
        }
        for (std::uint32_t i = 0; i < count_; ++i) {
            const std::uint32_t mixed = i * 2654435761u;
            entry.name = std::string(kWords[mixed % 6]) + "_" + std::to_string(mixed % 1000003) +
                         kExtensions[(mixed >> 8) % 6];
            entry.attributes = i % 20 == 0 ? kAttrDirectory : kAttrArchive;
            entry.size = entry.attributes & kAttrDirectory ? 0 : (mixed >> 4) % 5000000;
            deliver(entry);
        }
        return 0;
    }
    bool GetInfo(const std::string&, DirEntry&) override { return false; }
    std::string VolumeKey(const std::string&) override { return "B:\\"; }
    bool GetVolumeInfo(const std::string&, VolumeInfo& info) override {
        info = {false, 4096, 1ULL << 40};
        return true;
    }
    bool IsCompressed(const std::string&) override { return false; }
    bool GetCompressedSize(const std::string&, std::uint64_t&) override { return false; }
    std::unique_ptr<IFileReader> OpenForRead(const std::string&, int*) override { return nullptr; }

  private:
    std::uint32_t count_;
};

// Wall time and this thread's own processor time, so that a machine busy with other work can be
// told apart from slow code.
struct Timer {
    Clock::time_point wall = Clock::now();
    std::uint64_t cpu = ThreadTime();
    static std::uint64_t ThreadTime() {
        FILETIME created, ended, kernel, user;
        GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
        const auto value = [](const FILETIME& t) {
            return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        return value(kernel) + value(user);
    }
    double WallMs() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - wall).count();
    }
    double CpuMs() const { return static_cast<double>(ThreadTime() - cpu) / 10000.0; }
};

TEST(DiskUsageBench, DISABLED_ShowAndSortAFolderOfAHundredThousandEntries) {
    constexpr std::uint32_t kEntries = 100000;
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700,
                                 nullptr, nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    CLongOperation operation;
    ASSERT_TRUE(operation.Create(owner));
    CWideFolder files(kEntries);
    Settings settings;
    CDiskUsagePage page(PageContext{settings, operation, files, SystemFileOperations(), owner});
    ASSERT_TRUE(page.Create(owner));
    SetWindowPos(page.Handle(), nullptr, 0, 0, 880, 660, SWP_NOZORDER | SWP_SHOWWINDOW);
    HWND list = page.Item(IDC_USAGE_LIST);
    ASSERT_TRUE(page.StartAnalysis("B:\\"));
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Analysing(); }, 60000));
    uitest::Pump(100);

    double worstShow = 0;
    double worstShowCpu = 0;
    for (int run = 0; run < 5; ++run) {
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const Timer timer;
        page.List().ActivateRow(0);  // into "wide"
        UpdateWindow(list);
        worstShow = std::max(worstShow, timer.WallMs());
        worstShowCpu = std::max(worstShowCpu, timer.CpuMs());
        ASSERT_EQ(page.List().RowCount(), kEntries + 1);
        page.List().ActivateRow(0);  // ".." back to the top
        UpdateWindow(list);
    }
    std::printf("show a folder of %u entries, painted  %7.1f ms  (processor %.1f ms; worst of 5)\n",
                kEntries, worstShow, worstShowCpu);
    page.List().ActivateRow(0);
    static const char* const kColumns[] = {"name",         "size",  "share",
                                           "size on disk", "slack", "type"};
    double worstSort = 0;
    double worstSortCpu = 0;
    for (int column = 0; column < 6; ++column) {
        for (int direction = 0; direction < 2; ++direction) {
            const Timer timer;
            page.List().OnColumnClick(column);
            UpdateWindow(list);
            const double wall = timer.WallMs();
            const double cpu = timer.CpuMs();
            worstSort = std::max(worstSort, wall);
            worstSortCpu = std::max(worstSortCpu, cpu);
            std::printf("sort by %-12s %-10s %7.1f ms  (processor %.1f ms)\n", kColumns[column],
                        page.List().SortAscending() ? "ascending" : "descending", wall, cpu);
        }
    }
    std::printf("worst sort, painted                     %7.1f ms  (processor %.1f ms)\n",
                worstSort, worstSortCpu);
    // A chosen row far down keeps being chosen through a sort: the list moves the choice.
    ListView_SetItemState(list, 0, 0, LVIS_SELECTED);
    ListView_SetItemState(list, 50000, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    double worstKeep = 0;
    for (int column = 0; column < 2; ++column) {
        const Timer timer;
        page.List().OnColumnClick(column);
        UpdateWindow(list);
        worstKeep = std::max(worstKeep, timer.WallMs());
    }
    std::printf("sort keeping a far row chosen, painted  %7.1f ms\n", worstKeep);
    page.Destroy();
    DestroyWindow(owner);
}

}  // namespace
}  // namespace tw
