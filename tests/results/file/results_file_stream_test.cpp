// A results file is checked while it streams, with bounded memory: a huge file that is damaged
// at its end is refused without ever being held, and progress is reported through both passes.
#include <gtest/gtest.h>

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

// The process's peak resident memory, where the system tells it (Linux, and Wine on Linux
// through its Z: drive); it can be reset to the current figure before a measurement.
const char* ProcStatus() {
#ifdef _WIN32
    return "Z:\\proc\\self\\status";
#else
    return "/proc/self/status";
#endif
}
const char* ProcClearRefs() {
#ifdef _WIN32
    return "Z:\\proc\\self\\clear_refs";
#else
    return "/proc/self/clear_refs";
#endif
}

std::optional<std::uint64_t> PeakResidentBytes() {
    std::ifstream status(ProcStatus());
    std::string line;
    while (std::getline(status, line)) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %llu kB", &kilobytes) == 1)
            return kilobytes * 1024;
    }
    return std::nullopt;
}

bool ResetPeakResident() {
    std::ofstream clear(ProcClearRefs());
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

constexpr std::uint64_t kMiB = 1024 * 1024;

// True when a reset followed by 96 MiB touched shows in the peak: only then does the figure
// say anything here.
bool PeakResidentIsMeasured() {
    if (!ResetPeakResident())
        return false;
    const std::optional<std::uint64_t> before = PeakResidentBytes();
    {
        std::vector<char> block(96 * kMiB);
        for (std::size_t at = 0; at < block.size(); at += 4096)
            block[at] = static_cast<char>(at);
        volatile char keep = block[block.size() / 2];
        (void)keep;
    }
    const std::optional<std::uint64_t> after = PeakResidentBytes();
    return before && after && *after >= *before + 80 * kMiB;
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

    const bool measured = PeakResidentIsMeasured() && ResetPeakResident();
    const std::optional<std::uint64_t> before = PeakResidentBytes();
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
    };
    SavedResultSet out;
    out.List(ResultListKind::kMask).rows.push_back({"kept", 0});
    EXPECT_EQ(LoadResultSet(path, out, hooks), ResultsFileStatus::Damaged);
    const std::optional<std::uint64_t> after = PeakResidentBytes();

    // Refused in the checking pass, after reading it to its end, and nothing changed.
    EXPECT_EQ(passes, std::vector<ResultSetLoadPass>{ResultSetLoadPass::kChecking});
    EXPECT_GT(reports, 10);
    EXPECT_GT(lastDone, size - 5 * kMiB);
    EXPECT_EQ(out.List(ResultListKind::kMask).rows.size(), 1u);
    if (!measured || !before || !after) {
        std::printf("note: this system does not tell the peak memory; not measured\n");
        return;
    }
    std::printf("peak resident memory grew by %llu KiB while checking %llu MiB\n",
                static_cast<unsigned long long>((*after - *before) / 1024),
                static_cast<unsigned long long>(size / kMiB));
    EXPECT_LT(*after - *before, 64 * kMiB);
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
