#pragma once
// Splits files of one length into classes of byte-identical content. Each file is opened once
// and read once from start to end at most: the head (the first 8,192 bytes) is checksummed, then
// the members of a class are read chunk by chunk side by side, the class splits where chunks
// differ, and a file stops being read as soon as it matches no other.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "base/operation_progress.h"

namespace tw {

// What Partition does with a path that names a file it has met already.
enum class SameFile : std::uint8_t { kDrop, kJoinItsClass };

struct ContentClass {
    std::vector<std::size_t> members;  // indices into the paths given, ascending
    std::uint32_t headChecksum = 0;    // CRC-32 of the first 8,192 bytes
};

class CContentComparer {
  public:
    static constexpr std::uint32_t kHeadSize = 8192;

    // `progress` may be null; when given, cancel ends the comparison early with no classes.
    CContentComparer(IFileSystem& fileSystem, const OperationProgress* progress)
        : fileSystem_(fileSystem), progress_(progress) {}

    // Classes of at least two members among `paths`, all of length `size`. Files that cannot be
    // opened or that change length drop out. A path naming the same file as an earlier one (a hard
    // link, or the same file reached twice) is dropped, or with SameFile::kJoinItsClass joins that
    // file's class without being read again.
    std::vector<ContentClass> Partition(const std::vector<std::string>& paths, std::uint64_t size,
                                        SameFile sameFile);

    // Bytes read so far, for the benchmarks.
    std::uint64_t BytesRead() const { return bytesRead_; }

  private:
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    IFileSystem& fileSystem_;
    const OperationProgress* progress_;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace tw
