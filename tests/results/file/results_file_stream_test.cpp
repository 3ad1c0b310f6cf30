// A results file is checked while it streams, with bounded memory: a huge file that is damaged
// at its end is refused without ever being held, and progress is reported through both passes.
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "results/file/archive_writer.h"
#include "results/file/result_set_codec.h"
#include "results/file/result_set_file.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

// The process's resident memory, now and at its peak. Linux tells both and lets the peak be
// reset to the figure now before a measurement. Under Wine, files under /proc are opened by
// Wine's server, so the figures come from the system call instead, and the peak cannot be
// reset: the figure now is sampled while the file is read.
#ifdef _WIN32
std::optional<std::uint64_t> ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return std::nullopt;
    return counters.WorkingSetSize;
}
std::optional<std::uint64_t> PeakResidentBytes() {
    return std::nullopt;
}
bool ResetPeakResident() {
    return false;
}
#else
// The figure of the line of /proc/self/status that starts with `name` ("VmRSS:"), given in kB.
std::optional<std::uint64_t> StatusFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned long long kilobytes = 0;
        if (line.starts_with(name) &&
            std::sscanf(line.c_str() + name.size(), "%llu", &kilobytes) == 1)
            return kilobytes * 1024;
    }
    return std::nullopt;
}
std::optional<std::uint64_t> ResidentBytes() {
    return StatusFigure("VmRSS:");
}
std::optional<std::uint64_t> PeakResidentBytes() {
    return StatusFigure("VmHWM:");
}
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
#endif

constexpr std::uint64_t kMiB = 1024 * 1024;

// Whether 96 MiB touched shows in the peak after a reset, and in the figure now while it is
// held: only a figure that shows it says anything here.
struct Measurable {
    bool peak = false;
    bool now = false;
};
Measurable WhatIsMeasured() {
    Measurable measurable;
    const bool reset = ResetPeakResident();
    const std::optional<std::uint64_t> peakBefore = PeakResidentBytes();
    const std::optional<std::uint64_t> nowBefore = ResidentBytes();
    {
        std::vector<char> block(96 * kMiB, 1);
        const std::optional<std::uint64_t> nowHeld = ResidentBytes();
        measurable.now = nowBefore && nowHeld && *nowHeld >= *nowBefore + 80 * kMiB;
        volatile char keep = block[block.size() / 2];
        (void)keep;
    }
    const std::optional<std::uint64_t> peakAfter = PeakResidentBytes();
    measurable.peak = reset && peakBefore && peakAfter && *peakAfter >= *peakBefore + 80 * kMiB;
    return measurable;
}

// "TWR" 154 and an identical block of `rows` entries of one long path, and then nothing: the
// other three blocks are missing, so only the very end shows the damage.
std::uint64_t WriteForgedFile(const std::string& path, std::uint32_t rows) {
    const std::string entryPath = "C:\\" + std::string(4000, 'x');
    CArchiveWriter head;
    WriteResultsFileHeader(head);
    head.WriteU32(rows);
    CArchiveWriter entry;
    EXPECT_TRUE(WriteSavedRow(entry, ResultListKind::kDuplicates, {entryPath, 7}));
    std::ofstream out(std::filesystem::path(std::u8string(path.begin(), path.end())),
                      std::ios::binary);
    out.write(head.Bytes().data(), static_cast<std::streamsize>(head.Bytes().size()));
    std::string chunk;
    for (int i = 0; i < 256; ++i)
        chunk += entry.Bytes();
    std::uint64_t written = head.Bytes().size();
    for (std::uint32_t done = 0; done < rows; done += 256) {
        const std::uint32_t count = std::min<std::uint32_t>(256, rows - done);
        out.write(chunk.data(), static_cast<std::streamsize>(count * entry.Bytes().size()));
        written += count * entry.Bytes().size();
    }
    return written;
}

TEST(ResultsFileStream, AHugeFileDamagedAtItsEndIsRefusedWithBoundedMemory) {
    test::TempTree tree;
    const std::string path = tree.Path("huge.tws");
    const std::uint64_t size = WriteForgedFile(path, 50000);  // about 200 MB
    ASSERT_GT(size, 190 * kMiB);

    const Measurable measurable = WhatIsMeasured();
    const bool peakReset = measurable.peak && ResetPeakResident();
    const std::optional<std::uint64_t> peakBefore = PeakResidentBytes();
    const std::optional<std::uint64_t> nowBefore = ResidentBytes();
    std::uint64_t sampledPeak = nowBefore.value_or(0);
    std::vector<ResultSetLoadPass> passes;
    std::uint64_t lastDone = 0;
    int reports = 0;
    ResultSetLoadHooks hooks;
    hooks.passStarted = [&](ResultSetLoadPass pass, std::uint64_t fileSize) {
        passes.push_back(pass);
        EXPECT_EQ(fileSize, size);
    };
    hooks.progressed = [&](std::uint64_t done) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        ++reports;
        if (measurable.now)
            sampledPeak = std::max(sampledPeak, ResidentBytes().value_or(0));
    };
    SavedResultSet out;
    out.List(ResultListKind::kMask).rows.push_back({"kept", 0});
    EXPECT_EQ(LoadResultSet(path, out, hooks), ResultsFileStatus::Damaged);
    const std::optional<std::uint64_t> peakAfter = PeakResidentBytes();

    // Refused in the checking pass, after reading it to its end, and nothing changed.
    EXPECT_EQ(passes, std::vector<ResultSetLoadPass>{ResultSetLoadPass::kChecking});
    EXPECT_GT(reports, 10);
    EXPECT_GT(lastDone, size - 5 * kMiB);
    EXPECT_EQ(out.List(ResultListKind::kMask).rows.size(), 1u);
    std::uint64_t growth = 0;
    if (peakReset && peakBefore && peakAfter) {
        growth = *peakAfter - *peakBefore;
        std::printf("peak resident memory grew by %llu KiB while checking %llu MiB\n",
                    static_cast<unsigned long long>(growth / 1024),
                    static_cast<unsigned long long>(size / kMiB));
    } else if (measurable.now && nowBefore) {
        growth = sampledPeak - *nowBefore;
        std::printf(
            "resident memory, sampled %d times, grew by at most %llu KiB while checking "
            "%llu MiB\n",
            reports, static_cast<unsigned long long>(growth / 1024),
            static_cast<unsigned long long>(size / kMiB));
    } else {
        std::printf("note: this system does not tell the memory in use; not measured\n");
        return;
    }
    EXPECT_LT(growth, 64 * kMiB);
}

TEST(ResultsFileStream, AWholeFileIsCheckedThenReadAndCanBeCancelled) {
    test::TempTree tree;
    SavedResultSet set;
    for (int i = 0; i < 20000; ++i)
        set.List(ResultListKind::kSize).rows.push_back({"C:\\folder\\file" + std::to_string(i), 0});
    set.List(ResultListKind::kDuplicates).rows = {{"C:\\a", 5}, {"C:\\b", 5}};
    const auto bytes = EncodeResultSet(set);
    ASSERT_TRUE(bytes);
    tree.Write("whole.tws", *bytes);

    std::vector<ResultSetLoadPass> passes;
    std::uint64_t lastDone = 0;
    ResultSetLoadHooks hooks;
    hooks.passStarted = [&](ResultSetLoadPass pass, std::uint64_t) {
        passes.push_back(pass);
        lastDone = 0;
    };
    hooks.progressed = [&](std::uint64_t done) { lastDone = done; };
    SavedResultSet loaded;
    ASSERT_EQ(LoadResultSet(tree.Path("whole.tws"), loaded, hooks), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);
    EXPECT_EQ(passes, (std::vector<ResultSetLoadPass>{ResultSetLoadPass::kChecking,
                                                      ResultSetLoadPass::kReading}));
    EXPECT_EQ(lastDone, bytes->size());

    // Cancelled in either pass: nothing is loaded.
    for (const ResultSetLoadPass stopIn :
         {ResultSetLoadPass::kChecking, ResultSetLoadPass::kReading}) {
        ResultSetLoadPass current = ResultSetLoadPass::kChecking;
        hooks.passStarted = [&](ResultSetLoadPass pass, std::uint64_t) { current = pass; };
        hooks.cancelRequested = [&] { return current == stopIn; };
        SavedResultSet none;
        EXPECT_EQ(LoadResultSet(tree.Path("whole.tws"), none, hooks), ResultsFileStatus::Cancelled);
        EXPECT_EQ(none, SavedResultSet());
    }
}

}  // namespace
}  // namespace tw
