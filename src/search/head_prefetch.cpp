#include "search/head_prefetch.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tw {
namespace {

// The folders holding more than one of `candidates`: those a group keeps open.
std::size_t SharedFolders(const std::vector<ContentCandidate>& candidates) {
    std::unordered_set<std::string_view> seen;
    std::unordered_set<std::string_view> shared;
    for (const auto& candidate : candidates) {
        const std::string_view path = candidate.path;
        const auto cut = path.find_last_of(kPathSeparator);
        if (cut != std::string_view::npos && !seen.insert(path.substr(0, cut)).second) {
            shared.insert(path.substr(0, cut));
        }
    }
    return shared.size();
}

}  // namespace

CHeadPrefetcher::CHeadPrefetcher(IFileSystem& fileSystem, const OperationProgress* progress,
                                 ReadAhead mode)
    : fileSystem_(fileSystem), progress_(progress), always_(mode == ReadAhead::kAlways) {
    // A single processor thread reads best on its own until reads turn slow.
    const std::size_t processors = std::thread::hardware_concurrency();
    cacheReaders_ = always_ ? kReaders : (processors < 2 ? 0 : std::min(processors, kReaders));
    if (cacheReaders_ > 0) {
        AllowReaders(cacheReaders_);  // the others wait until a disk answers
    }
}

CHeadPrefetcher::~CHeadPrefetcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    standby_.notify_all();
    for (auto& reader : readers_) {
        reader.join();
    }
}

bool CHeadPrefetcher::ReadingAhead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return allowed_ > 0;
}

void CHeadPrefetcher::Submit(std::vector<ContentCandidate> candidates, std::uint64_t size) {
    auto slot = std::make_unique<Slot>();
    slot->size = size;
    slot->readAhead =
        candidates.size() >= 2 && candidates.size() <= CHeadReading::kMaxOpenFiles && size > 0;
    if (slot->readAhead) {
        slot->handles =
            candidates.size() + std::min(SharedFolders(candidates), CHeadReading::kMaxOpenFolders);
    }
    slot->group = std::make_unique<PreparedGroup>();
    slot->group->candidates = std::move(candidates);
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (slot->readAhead) {
            unstartedFiles_ += slot->group->candidates.size();
        }
        slots_.push_back(std::move(slot));
        // A reader is woken for a batch's worth, not for every small group.
        wake = idleReaders_ > 0 && unstartedFiles_ >= kBatchFiles;
    }
    if (wake) {
        work_.notify_one();
    }
}

std::size_t CHeadPrefetcher::Waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
}

std::unique_ptr<PreparedGroup> CHeadPrefetcher::TakeNext() {
    // The comparing thread's own reads tell the pace only while no reader does: beside readers
    // it waits for the processor as much as for the disk.
    if (ownReads_.files >= kSampleFiles && cacheReaders_ == 0) {
        // Judged over the latest reads only: a cache may cover some groups and not others.
        // Two slow runs in a row tell a cold disk from a moment's wait for the processor.
        const bool slow = ownReads_.Slow();
        slowRuns_ = slow ? slowRuns_ + 1 : 0;
        ownReads_ = HeadReadTimes{};
        if (slowRuns_ >= 2) {
            slowRuns_ = 0;
            AllowReaders(kReaders);
        }
    }
    std::unique_ptr<Slot> slot;
    bool wake = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (slots_.empty()) {
            return nullptr;
        }
        // A group no reader has started is read by the comparison rather than waited for.
        Slot& oldest = *slots_.front();
        if (oldest.readAhead && !oldest.started) {
            oldest.readAhead = false;
            unstartedFiles_ -= oldest.group->candidates.size();
        }
        if (oldest.readAhead && !oldest.done) {
            takerWaiting_ = true;
            ready_.wait(lock, [&] { return oldest.done; });
            takerWaiting_ = false;
        }
        slot = std::move(slots_.front());
        slots_.pop_front();
        if (slot->started) {
            handles_ -= slot->handles;
            wake = idleReaders_ > 0;
        }
    }
    if (wake) {
        work_.notify_one();
    }
    PreparedGroup& group = *slot->group;
    if (!group.reading) {
        // Read by the comparison as it goes (also when a reader ran out of memory).
        group.reads.clear();
        // Its reads are timed only while they alone tell the pace (no reader beside it).
        group.reading = std::make_unique<CHeadReading>(fileSystem_, group.candidates, slot->size,
                                                       cacheReaders_ == 0 ? &ownReads_ : nullptr);
    }
    return std::move(slot->group);
}

void CHeadPrefetcher::AllowReaders(std::size_t count) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        allowed_ = count;
    }
    work_.notify_all();
    standby_.notify_all();
    StartAllReaders();
}

void CHeadPrefetcher::StartAllReaders() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (readers_.size() < kReaders) {
        const std::size_t index = readers_.size();
        readers_.emplace_back([this, index] { ReaderLoop(index); });
    }
}

void CHeadPrefetcher::ReaderLoop(std::size_t index) {
    std::vector<Slot*> batch;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (index >= allowed_) {
            // Standing aside: a wake-up for work must reach a reader that may take it.
            standby_.wait(lock);
            continue;
        }
        // The oldest groups not started, as many as the batch and the handles allow; slots are
        // started in order, so the oldest one never waits for handles.
        batch.clear();
        std::size_t files = 0;
        for (auto& slot : slots_) {
            if (files >= kBatchFiles) {
                break;
            }
            if (!slot->readAhead || slot->started) {
                continue;
            }
            if (handles_ + slot->handles > kMaxHandles) {
                break;
            }
            slot->started = true;
            handles_ += slot->handles;
            files += slot->group->candidates.size();
            unstartedFiles_ -= slot->group->candidates.size();
            batch.push_back(slot.get());
        }
        if (batch.empty()) {
            ++idleReaders_;
            work_.wait(lock);
            --idleReaders_;
            continue;
        }
        lock.unlock();
        HeadReadTimes times;
        for (Slot* slot : batch) {
            try {
                ReadGroup(*slot->group, slot->size, times);
            } catch (...) {
                // Out of memory: hand the group over unread; the comparison reads it itself.
                slot->group->reads.clear();
                slot->group->reading.reset();
            }
        }
        lock.lock();
        // The whole batch is handed over at once: one wake-up for many small groups.
        for (Slot* slot : batch) {
            slot->done = true;
        }
        if (times.files >= kSampleFiles / 2) {
            // Two slow batches in a row tell a disk from a moment's wait for the processor.
            slowBatches_ = times.Slow() ? slowBatches_ + 1 : 0;
            if (slowBatches_ >= 2 && allowed_ < kReaders) {
                allowed_ = kReaders;  // a disk answers: more reads in flight
                standby_.notify_all();
            } else if (!always_ && times.Fast() && allowed_ != cacheReaders_) {
                allowed_ = cacheReaders_;  // the cache answers now: one reader per processor
                work_.notify_all();        // idle readers past that number go to standby
            }
        }
        if (takerWaiting_) {
            ready_.notify_one();
        }
    }
}

void CHeadPrefetcher::ReadGroup(PreparedGroup& group, std::uint64_t size, HeadReadTimes& times) {
    group.reading = std::make_unique<CHeadReading>(fileSystem_, group.candidates, size, &times);
    group.reads.resize(group.candidates.size());
    for (std::size_t i = 0; i < group.candidates.size() && !Cancelled(); ++i) {
        group.reads[i] =
            group.reading->Read(i, CChunkPool::Allocate(group.reading->FirstLookLength()));
    }
}

}  // namespace tw
