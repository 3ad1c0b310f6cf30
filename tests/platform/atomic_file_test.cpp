/*
 * Exercises the atomic writer and the whole-file helpers on a Cyrillic-named target in a temporary
 * folder, which the fixture fills with "old content" before each test. The tests check four
 * things. The target keeps its old bytes until Commit. No temporary file outlives a commit or an
 * abandoned writer. A missing folder makes every step fail without the folder being created. Bytes
 * including NUL, CR/LF and 0xFF come back unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/atomic_file.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::Utf8Of;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = folder_ / u8"настройки.ini";
        // Seeds the target so each test can tell an untouched file from a replaced one.
        std::ofstream(target_, std::ios::binary) << "old content";
    }
    std::string Content() const { return ReadBytes(target_); }
    size_t FileCount() const {
        // Counts every entry in the folder, so a temporary file left beside the target pushes the
        // count past one.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    test::TempFolder temp_;
    // Initialised from temp_, which is declared just before it; members initialise in declaration
    // order, so swapping the two would read a folder not yet made.
    fs::path folder_ = temp_.Path();
    fs::path target_;
};

TEST_F(AtomicFileTest, CommitReplacesTheTarget) {
    CAtomicFileWriter writer(Utf8Of(target_));
    ASSERT_EQ(writer.Open(), 0);
    ASSERT_EQ(writer.Write("new "), 0);
    ASSERT_EQ(writer.Write("content"), 0);
    EXPECT_EQ(Content(), "old content");  // untouched until the commit
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_EQ(Content(), "new content");
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind
}

TEST_F(AtomicFileTest, WriterWithoutCommitLeavesTheOldFile) {
    {
        CAtomicFileWriter writer(Utf8Of(target_));
        ASSERT_EQ(writer.Open(), 0);
        ASSERT_EQ(writer.Write("half a fi"), 0);
    }
    // The writer left scope without Commit, so its temporary file must be gone and the target
    // unchanged.
    EXPECT_EQ(Content(), "old content");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderFailsWithAnError) {
    const std::string path = Utf8Of(folder_ / "missing" / "x.ini");
    CAtomicFileWriter writer(path);
    EXPECT_NE(writer.Open(), 0);
    EXPECT_NE(writer.Write("x"), 0);
    EXPECT_NE(writer.Commit(), 0);
    EXPECT_NE(WriteFileAtomically(path, "x"), 0);
    // A failing Open must not create the missing folder on the way.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(AtomicFileTest, WholeFileHelpers) {
    // The explicit length 15 keeps the embedded NUL; without it the string would end after
    // "binary".
    const std::string bytes("binary\0\r\n\xFF data", 15);
    ASSERT_EQ(WriteFileAtomically(Utf8Of(target_), bytes), 0);
    int error = -1;
    const std::optional<std::string> read = ReadWholeFile(Utf8Of(target_), &error);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, bytes);
    EXPECT_EQ(error, 0);

    // A new file where none was.
    const std::string fresh = Utf8Of(folder_ / "fresh.txt");
    ASSERT_EQ(WriteFileAtomically(fresh, ""), 0);
    // An empty file reads back as an empty string, not nullopt, so an empty file and an absent one
    // stay distinct.
    EXPECT_EQ(ReadWholeFile(fresh), std::optional<std::string>(""));

    EXPECT_FALSE(ReadWholeFile(Utf8Of(folder_ / "absent.txt"), &error).has_value());
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace tw
