#pragma once
// Reads the heads of the coming groups of candidates on reader threads while the current group
// is compared. From the cache, reading is processor work: one reader per processor thread reads
// ahead from the start, and more readers than that would only take turns (on two processors, two
// readers took 0.45 s where none took 0.54 s and four 0.65 s on a copy of real files). When reads
// turn slow (a disk, not the cache, answers), more readers join so that the disk always has
// several reads to work on, and they stand aside again once the cache answers.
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
    // Readers while reads are slow; while the cache answers, one per processor thread up to this.
    static constexpr std::size_t kReaders = 4;
    // Handles (files and folders) the groups read ahead may hold together.
    static constexpr std::size_t kMaxHandles = 256;
    // Groups submitted and not taken yet, read or not.
    static constexpr std::size_t kMaxWaiting = 512;
    // Files a reader takes on at once, so that handing work over costs little per group.
    static constexpr std::size_t kBatchFiles = 48;
    // The pace is judged over runs of this many head reads (HeadReadTimes).
    static constexpr std::uint64_t kSampleFiles = 64;

    enum class ReadAhead {
        kAsThePaceAllows,  // the readers the processor has, all of them while reads are slow
        kAlways,           // all readers from the start, whatever the pace
    };

    // `progress` may be null; when given, cancel stops the readers.
    CHeadPrefetcher(IFileSystem& fileSystem, const OperationProgress* progress,
                    ReadAhead mode = ReadAhead::kAsThePaceAllows);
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

    // Lets `count` readers take groups. Called by the comparing thread only, which alone starts
    // reader threads.
    void AllowReaders(std::size_t count);
    void StartAllReaders();
    void ReaderLoop(std::size_t index);
    void ReadGroup(PreparedGroup& group, std::uint64_t size, HeadReadTimes& times);
    bool Cancelled() const { return progress_ && progress_->CancelRequested(); }

    IFileSystem& fileSystem_;
    const OperationProgress* progress_;
    HeadReadTimes ownReads_;  // of the groups read by the comparing thread
    int slowRuns_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable work_;     // readers wait here for groups and handles
    std::condition_variable ready_;    // the comparing thread waits here for the oldest group
    std::condition_variable standby_;  // readers past the allowed number wait here
    std::deque<std::unique_ptr<Slot>> slots_;  // in submission order; the front is taken next
    std::size_t unstartedFiles_ = 0;           // in slots for the readers that none has started
    std::size_t handles_ = 0;                  // held by slots started and not taken
    std::size_t idleReaders_ = 0;
    bool takerWaiting_ = false;
    bool always_ = false;
    std::size_t cacheReaders_ = 0;  // readers while the cache answers
    std::size_t allowed_ = 0;       // readers with an index below this take groups
    int slowBatches_ = 0;           // batches in a row the readers found slow
    bool stopping_ = false;
    std::vector<std::thread> readers_;  // all kReaders, started when reading ahead first pays
};

}  // namespace tw
