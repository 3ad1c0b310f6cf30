#include "results/operations/compress_rows.h"

#include <gtest/gtest.h>

#include "results/operations/scripted_operations.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

// Keeps what the compression hands over and the path shown at that moment; presses Cancel when
// a row is handed over during step `stopAfter`.
class CRecordingCompress : public IOperationReport<CompressedRow> {
  public:
    std::vector<std::string> paths;
    std::map<std::size_t, std::uint64_t> compressed;
    std::uint32_t stopAfter = 0;  // 0: never

    OperationProgress& Progress() override { return progress; }
    void HandOver(CompressedRow&& row) override {
        paths.push_back(*progress.Line2());
        compressed[row.row] = row.sizeOnDisk;
        if (stopAfter && progress.Position() + 1 >= stopAfter)
            progress.RequestCancel();
    }
    OperationProgress progress;
};

TEST(CompressRowsTest, CompressesFilesAndPassesOverTheRest) {
    test::CScriptedFileSystem files;
    files.SetVolume({true, 4096});
    const std::string plain = test::ScriptedPath("plain.bin");
    const std::string readOnly = test::ScriptedPath("readonly.bin");
    const std::string already = test::ScriptedPath("already.bin");
    const std::string busy = test::ScriptedPath("busy.bin");
    const std::string folder = test::ScriptedPath("folder");
    files.AddFile(plain, std::string(5000, 'p'));
    files.AddFile(readOnly, std::string(9000, 'r'), kAttrReadOnly);
    files.AddFile(already, std::string(5000, 'a'));
    files.SetCompressed(already, 100);
    files.AddFile(busy, std::string(5000, 'b'));
    files.AddFolder(folder);
    test::CScriptedOperations operations(files);
    operations.compressTo = {{plain, 1200}, {readOnly, 4100}};
    operations.unopenable = {busy};

    CRecordingCompress observer;
    CompressTargets({{0, plain}, {1, readOnly}, {2, already}, {3, busy}, {4, folder}}, files,
                    operations, observer);

    // 5000 bytes that compress to 1200 on 4096-byte clusters take one cluster.
    const std::map<std::size_t, std::uint64_t> expected = {{0, 4096}, {1, 8192}};
    EXPECT_EQ(observer.compressed, expected);
    EXPECT_EQ(observer.progress.Position(), 5u);
    // Each compressed row is handed over while its path is shown.
    EXPECT_EQ(observer.paths, (std::vector<std::string>{plain, readOnly}));
    // The read-only bit was cleared for the work and put back.
    EXPECT_EQ(operations.attributeWrites.at(readOnly), kAttrReadOnly);
}

TEST(CompressRowsTest, StopsWhenCancelled) {
    test::CScriptedFileSystem files;
    const std::string a = test::ScriptedPath("a.bin");
    const std::string b = test::ScriptedPath("b.bin");
    files.AddFile(a, "aaaa");
    files.AddFile(b, "bbbb");
    test::CScriptedOperations operations(files);
    CRecordingCompress observer;
    observer.stopAfter = 1;
    CompressTargets({{0, a}, {1, b}}, files, operations, observer);
    EXPECT_EQ(observer.compressed.size(), 1u);
    EXPECT_FALSE(files.IsCompressed(b));
}

}  // namespace
}  // namespace tw
