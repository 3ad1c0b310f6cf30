#pragma once
// Splits files of one length into classes of byte-identical content. Each file is opened once
// and each byte read at most once: the heads (the first 8,192 bytes) are read and compared, then
// a small chunk at the end, then the rest side by side chunk by chunk; a class splits where
// chunks differ, and a file stops being read as soon as it matches no other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "base/operation_progress.h"
#include "search/chunk_groups.h"
#include "search/head_reading.h"

namespace tw {

// What becomes of a path naming a file that an earlier candidate already names (a hard link, or
// one file reached twice).
enum class SameFile : std::uint8_t {
    kDrop,          // left out
    kJoinItsClass,  // reported in that file's class, without being read again
};

struct ContentClass {
    std::vector<std::size_t> members;  // indices into the candidates given, ascending
    std::uint32_t headChecksum = 0;    // CRC-32 of the first 8,192 bytes
};

class CContentComparer {
  public:
    static constexpr std::uint32_t kHeadSize = tw::kHeadSize;
    // Memory for the distinct heads of one group of candidates. Past it, heads are matched by a
    // hash and the files compared again from the start.
    static constexpr std::size_t kDefaultHeadBudget = 64u << 20;

    // `progress` may be null; when given, cancel ends the comparison early with no classes.
    CContentComparer(IFileSystem& fileSystem, const OperationProgress* progress,
                     std::size_t headBudget = kDefaultHeadBudget)
        : fileSystem_(fileSystem), progress_(progress), headBudget_(headBudget) {}

    // Classes of at least two members among `candidates`, all of length `size`, ordered by their
    // first member. Files that cannot be opened or read to the end drop out.
    std::vector<ContentClass> Partition(const std::vector<ContentCandidate>& candidates,
                                        std::uint64_t size, SameFile sameFiles);
    // The same for a group whose heads may have been read ahead (see CHeadPrefetcher).
    std::vector<ContentClass> Partition(PreparedGroup& group, SameFile sameFiles);

    // Bytes read so far, for the benchmarks.
    std::uint64_t BytesRead() const { return bytesRead_; }

  private:
    struct Member;
    struct WorkClass;
    struct Head;
    struct Run;

    std::vector<ContentClass> Partition(Run& run);
    void OpenMembers(Run& run, CChunkGroups& heads);
    std::vector<WorkClass> SplitByHead(Run& run, CChunkGroups& heads);
    std::vector<ContentClass> CompareToTheEnd(Run& run, std::vector<WorkClass> work);
    std::vector<WorkClass> CheckTails(Run& run, WorkClass candidates);
    template <typename OnGroup>
    void ReadAndSplit(Run& run, const WorkClass& work, std::uint64_t offset, std::size_t length,
                      OnGroup onGroup);
    bool ReadAt(Run& run, Member& member, std::uint64_t offset, Chunk& chunk, std::size_t length,
                bool closeAfter);
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    IFileSystem& fileSystem_;
    const OperationProgress* progress_;
    std::size_t headBudget_;
    CChunkPool pool_;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace tw
