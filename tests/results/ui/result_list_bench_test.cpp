// Fills a result list with a million rows the way a search hands them over and sorts it by
// several columns, printing the times and the memory per row. Disabled: it measures, it does
// not test; bench/result_list/run.sh runs it.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "results/result_rows.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::uint64_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof(counters));
    // Wine does not keep PrivateUsage; the pagefile usage counts the same committed memory.
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// Row `i` of a tree of 1,000 folders with 1,000 files each, of eight kinds.
FoundRow MakeRow(std::uint32_t i) {
    static const char* const kExtensions[] = {".txt", ".tmp", ".bak", ".doc",
                                              ".log", ".bin", ".jpg", ".zip"};
    FoundRow found;
    FileRecord& row = found.record;
    char path[96];
    std::snprintf(path, sizeof path, "C:\\bench\\folder%04u\\file%07u%s", i / 1000,
                  (i * 7919u) % 1000003u, kExtensions[i % 8]);
    row.path = path;
    row.size = (i * 2654435761u) % 10000000u;
    row.sizeOnDisk = (row.size + 4095) / 4096 * 4096;
    const FileTime day = 864000000000ULL;
    row.creation = 130000000000000000ULL + (i % 5000) * day;
    row.lastAccess = row.creation + (i % 17) * day;
    row.lastWrite = row.creation + (i % 3) * day;
    row.attributes = static_cast<std::uint8_t>(i % 50 == 0 ? 0x02 : 0x20);
    return found;
}

class ResultListBench : public uitest::MainWindowFixture {};

TEST_F(ResultListBench, DISABLED_FillAndSortAMillionRows) {
    constexpr std::uint32_t kRows = 1000000;
    constexpr std::uint32_t kBatch = 512;  // what the search's row sink hands over at once
    Open();
    window_->SelectTab(Tab::kMask);
    CResultList& list = List(Tab::kMask);
    uitest::Pump(100);

    const std::uint64_t before = PrivateBytes();
    double fill = 0;
    for (std::uint32_t first = 0; first < kRows; first += kBatch) {
        FoundRowBatch batch;
        batch.reserve(kBatch);
        for (std::uint32_t i = first; i < first + kBatch && i < kRows; ++i)
            batch.push_back(MakeRow(i));
        const auto start = Clock::now();
        list.AddFoundRows(batch);
        fill += Seconds(start);
    }
    // The control and the labels learn the new count once the queued batches are taken.
    auto start = Clock::now();
    uitest::PumpUntil(
        [&] { return ListView_GetItemCount(list.Handle()) == static_cast<int>(kRows); });
    fill += Seconds(start);
    // The model alone, without the control and the shell, for comparison.
    double modelFill = 0;
    {
        CResultRows model;
        for (std::uint32_t first = 0; first < kRows; first += kBatch) {
            FoundRowBatch batch;
            for (std::uint32_t i = first; i < first + kBatch && i < kRows; ++i)
                batch.push_back(MakeRow(i));
            const auto modelStart = Clock::now();
            for (const FoundRow& found : batch)
                model.Append(found.record);
            modelFill += Seconds(modelStart);
        }
    }
    start = Clock::now();
    InvalidateRect(list.Handle(), nullptr, TRUE);
    UpdateWindow(list.Handle());
    const double paint = Seconds(start);
    const std::uint64_t after = PrivateBytes();
    ASSERT_EQ(list.Count(), kRows);

    std::printf("rows: %u\n", kRows);
    std::printf("fill: %.3f s (in batches of %u), a full repaint %.3f s; the model alone %.3f s\n",
                fill, kBatch, paint, modelFill);
    std::printf("memory: %.1f bytes per row (process committed memory), model %.1f bytes per row\n",
                static_cast<double>(after - before) / kRows,
                static_cast<double>(list.Rows().MemoryUsage()) / kRows);
    const struct {
        int column;
        const char* name;
    } sorts[] = {{2, "size"}, {2, "size descending"}, {0, "name"},
                 {1, "path"}, {6, "changed"},         {7, "type"}};
    for (const auto& sort : sorts) {
        start = Clock::now();
        list.OnColumnClick(sort.column);
        const double sorted = Seconds(start);
        UpdateWindow(list.Handle());
        std::printf("sort by %s: %.3f s\n", sort.name, sorted);
    }
    start = Clock::now();
    list.Clear();
    std::printf("clear: %.3f s\n", Seconds(start));
}

}  // namespace
}  // namespace tw
