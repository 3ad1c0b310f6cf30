/*
 * Checks LoadResultSet, which reads a results file through IFileSystem. A generated file starts
 * with given bytes and then holds only zeros, so a file of gigabytes needs no memory. Files that
 * are not results files, or that come from another format, must be refused after reading at most
 * 64 KiB plus one byte, with the output left empty. Files longer than that first read must still
 * load whole, and a signature that runs past the first read is still checked in full.
 */
#include "results/file/result_set_codec.h"
#include "results/file/result_set_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

std::string Hex(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    unsigned value = 0;
    while (in >> std::hex >> value)
        out += static_cast<char>(value);
    return out;
}

// One file of `size` bytes: `start` and then zeros, produced on demand so that a file of
// gigabytes costs nothing; counts the bytes handed out.
class CGeneratedFile : public IFileReader {
  public:
    // bytesRead is a reference to a counter owned by the file system, so it must outlive this
    // reader.
    CGeneratedFile(std::string start, std::uint64_t size, std::uint64_t& bytesRead)
        : start_(std::move(start)), size_(size), bytesRead_(bytesRead) {}

    std::int64_t Read(char* buffer, std::size_t size) override {
        // Clamped to the bytes left, so a read at the end returns 0. Position never passes size,
        // because Seek clamps it too.
        const std::uint64_t count = std::min<std::uint64_t>(size, size_ - position_);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t at = position_ + i;
            // Bytes past start_ are zeros.
            buffer[i] = at < start_.size() ? start_[static_cast<std::size_t>(at)] : '\0';
        }
        position_ += count;
        bytesRead_ += count;
        return static_cast<std::int64_t>(count);
    }
    bool Seek(std::uint64_t offset) override {
        // An offset past the end is clamped to the end, and the call still reports success.
        position_ = std::min(offset, size_);
        return true;
    }
    FileIdentity Identity() const override { return {}; }

  private:
    std::string start_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    std::uint64_t& bytesRead_;
};

// A file system of that one file, whatever the path.
class COneFileSystem : public IFileSystem {
  public:
    COneFileSystem(std::string start, std::uint64_t size) : start_(std::move(start)), size_(size) {}

    int List(const std::string&, std::string_view,
             const std::function<bool(const DirEntry&)>&) override {
        // Returns 2 and never calls the callback.
        return 2;
    }
    bool GetInfo(const std::string&, DirEntry&) override { return false; }
    std::string VolumeKey(const std::string&) override { return {}; }
    bool GetVolumeInfo(const std::string&, VolumeInfo&) override { return false; }
    bool IsCompressed(const std::string&) override { return false; }
    bool GetCompressedSize(const std::string&, std::uint64_t&) override { return false; }
    // Each open gives a new reader at position 0. The path and the error out-parameter are
    // ignored, and every reader adds to the same bytesRead.
    std::unique_ptr<IFileReader> OpenForRead(const std::string&, int*) override {
        return std::make_unique<CGeneratedFile>(start_, size_, bytesRead);
    }

    std::uint64_t bytesRead = 0;

  private:
    std::string start_;
    std::uint64_t size_;
};

constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

TEST(LoadResultSet, BigFilesThatAreNotOursAreRefusedFromTheirFirstBytes) {
    struct Case {
        const char* name;
        std::string start;
        std::uint64_t size;
        ResultsFileStatus status;
    };
    // The 4 GiB and 2 GiB sizes show that refusal depends on the first bytes and not on the file's
    // length. A signature longer than the file is LaterVersion, like the short files in the codec
    // tests.
    const std::vector<Case> cases = {
        {"short other signature", Hex("05") + "MZ...", 4 * kGiB, ResultsFileStatus::EarlierVersion},
        {"format 155", Hex("03") + "TWR" + Hex("9B 00 00 00"), 4 * kGiB,
         ResultsFileStatus::LaterVersion},
        {"format 153", Hex("03") + "TWR" + Hex("99 00 00 00"), 4 * kGiB,
         ResultsFileStatus::EarlierVersion},
        // A signature of 1 GiB that the file holds: read, and not ours.
        {"huge signature held", Hex("FF FF FF 00 00 00 40"), 2 * kGiB,
         ResultsFileStatus::EarlierVersion},
        // A signature of 1 GiB in a file of 100 KiB: it cannot be read.
        {"huge signature cut off", Hex("FF FF FF 00 00 00 40"), 100 * 1024,
         ResultsFileStatus::LaterVersion},
        {"Unicode signature past the end", Hex("FF FE FF FF FF FF 00 00 00 20"), 1 * kGiB,
         ResultsFileStatus::LaterVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COneFileSystem files(c.start, c.size);
        SavedResultSet out;
        EXPECT_EQ(LoadResultSet(files, "any.tws", out), c.status);
        // At most 64 KiB plus one byte may be read before deciding, however large the file is.
        EXPECT_LE(files.bytesRead, 64u * 1024 + 1);
        // A refused load leaves the output equal to a default set.
        EXPECT_EQ(out, SavedResultSet());
    }
}

TEST(LoadResultSet, FilesLongerThanTheFirstReadLoadWhole) {
    SavedResultSet set;
    for (int i = 0; i < 3000; ++i)
        set.List(ResultListKind::kDuplicates)
            .rows.push_back(
                {"C:\\folder\\" + std::string(60, 'x') + std::to_string(i), std::uint32_t(i / 2)});
    set.List(ResultListKind::kDate).rows.push_back({"C:\\" + std::string(70000, 'd'), 0});
    const auto bytes = EncodeResultSet(set);
    ASSERT_TRUE(bytes.has_value());
    // The file is more than three times the first read, so it can only load whole if reading
    // continues past that read.
    ASSERT_GT(bytes->size(), 3u * 64 * 1024);

    COneFileSystem files(*bytes, bytes->size());
    SavedResultSet loaded;
    ASSERT_EQ(LoadResultSet(files, "big.tws", loaded), ResultsFileStatus::Ok);
    EXPECT_EQ(loaded, set);

    // A long signature that the file does hold is still a wrong signature.
    const std::string longSignature = Hex("FF FF FF 00 00 01 00") + std::string(0x10000, 'T');
    // The signature's 0x10000 characters plus its prefix fill more than the first 64 KiB read, yet
    // it is still read in full and found to be wrong.
    COneFileSystem other(longSignature + Hex("9A 00 00 00"), longSignature.size() + 4);
    EXPECT_EQ(LoadResultSet(other, "other.tws", loaded), ResultsFileStatus::EarlierVersion);
}

}  // namespace
}  // namespace tw
