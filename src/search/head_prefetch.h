#pragma once
// Reads the heads of the coming groups of candidates on a few reader threads while the current
// group is compared, so that a cold disk always has several reads to work on. The readers take
// groups only while reads are slow (the disk, not the cache, answers): from the cache, handing
// groups between threads would cost more than it saves.
// Each group is read by one thread in its own order (see CHeadReading), every head is read once
// and handed over with its open file, and the groups read ahead hold a bounded number of handles.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/operation_progress.h"
#include "platform/file_system.h"
#include "search/head_reading.h"

namespace tw {

class CHeadPrefetcher {
  public:
    static constexpr std::size_t kReaders = 4;
    // Handles (files and folders) the groups read ahead may hold together.
    static constexpr std::size_t kMaxHandles = 256;
    // Groups submitted and not taken yet, read or not.
    static constexpr std::size_t kMaxWaiting = 512;
    // Files a reader takes on at once, so that handing work over costs little per group.
    static constexpr std::size_t kBatchFiles = 48;
    // The readers start when the comparing thread's own head reads took this long on average,
    // over each run of kSampleFiles files: a cache answers in a few microseconds.
    static constexpr std::uint64_t kSlowReadNanoseconds = 60000;
    static constexpr std::uint64_t kSampleFiles = 64;

    enum class ReadAhead {
        kWhenReadsAreSlow,
        kAlways,
    };

    // `progress` may be null; when given, cancel stops the readers.
    CHeadPrefetcher(IFileSystem& fileSystem, const OperationProgress* progress,
                    ReadAhead mode = ReadAhead::kWhenReadsAreSlow);
    ~CHeadPrefetcher();
    CHeadPrefetcher(const CHeadPrefetcher&) = delete;
    CHeadPrefetcher& operator=(const CHeadPrefetcher&) = delete;

    // Queues a group of files of length `size`. Groups too large to keep open are never read
    // ahead: the comparison reads them as it goes.
    void Submit(std::vector<ContentCandidate> candidates, std::uint64_t size);
    // Groups submitted and not yet taken.
    std::size_t Waiting() const;
    // The oldest group not yet taken: read ahead, or (when no reader has started on it) to be
    // read by the comparison as it goes.
    std::unique_ptr<PreparedGroup> TakeNext();
    // True while the reader threads take groups.
    bool ReadingAhead() const;

  private:
    struct Slot {
        std::unique_ptr<PreparedGroup> group;
        std::uint64_t size = 0;
        std::size_t handles = 0;  // what the group read ahead holds open
        bool readAhead = false;   // for a reader thread, else handed over unread
        bool started = false;
        bool done = false;
    };

    void StartReaders();
    void ReaderLoop();
    void ReadGroup(PreparedGroup& group, std::uint64_t size, HeadReadTimes& times);
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    IFileSystem& fileSystem_;
    const OperationProgress* progress_;
    HeadReadTimes ownReads_;  // of the groups read by the comparing thread
    int slowRuns_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable work_;   // readers wait here for groups and handles
    std::condition_variable ready_;  // the comparing thread waits here for the oldest group
    std::deque<std::unique_ptr<Slot>> slots_;  // in submission order; the front is taken next
    std::size_t unstartedFiles_ = 0;           // in slots for the readers that none has started
    std::size_t handles_ = 0;                  // held by slots started and not taken
    std::size_t idleReaders_ = 0;
    bool takerWaiting_ = false;
    bool always_ = false;
    bool active_ = false;  // the readers take groups: reading ahead pays
    bool stopping_ = false;
    std::vector<std::thread> readers_;  // started the first time reading ahead pays
};

}  // namespace tw
