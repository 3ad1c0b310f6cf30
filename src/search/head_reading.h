#pragma once
// The first step of comparing the contents of a group of files of one length: each candidate is
// opened once, recognised when it names a file an earlier candidate already names, and its head
// (the first 8,192 bytes) is read. The candidates of a group are read in their order, by one
// thread at a time, so which of two names of one file is read never depends on timing; the step
// may run on another thread ahead of the rest of the comparison.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"
#include "search/chunk_groups.h"

namespace tw {

// A file to compare: its path, and which file the walk saw there when the walk knows it.
struct ContentCandidate {
    std::string path;
    FileIdentity identity;
};

inline constexpr std::uint32_t kHeadSize = 8192;
// What is read of each candidate first: most files that differ differ early, and the rest of the
// head is read only for files that agree this far.
inline constexpr std::uint32_t kFirstLook = 4096;

struct HeadRead {
    enum class Outcome : std::uint8_t { kFailed, kRead, kSameFile };
    Outcome outcome = Outcome::kFailed;
    std::size_t sameAs = 0;               // kSameFile: the earlier candidate naming this file
    std::unique_ptr<IFileReader> reader;  // kRead, while the group keeps its files open
    FileIdentity identity;                // kRead
    Chunk head;                           // kRead: FirstLookLength() bytes
};

// How head reads went, to tell a cold disk from a warm cache. A cache answers in a few
// microseconds; a single read may still take milliseconds when its thread waits for the
// processor, so the pace is told by how many reads were slow, not by their average.
struct HeadReadTimes {
    static constexpr std::uint64_t kSlowReadNanoseconds = 60000;
    std::uint64_t files = 0;
    std::uint64_t slowFiles = 0;  // that took kSlowReadNanoseconds or more
    // Most reads were slow: a disk answers.
    bool Slow() const { return slowFiles * 2 > files; }
    // Hardly any read was slow: the cache answers.
    bool Fast() const { return slowFiles * 10 < files; }
};

class CHeadReading {
  public:
    // Above this many candidates the files are closed after their heads and opened again at
    // their offset later, so a large group never holds more than this many handles.
    static constexpr std::size_t kMaxOpenFiles = 64;
    // Folders kept open at once for one group.
    static constexpr std::size_t kMaxOpenFolders = 16;

    // `candidates` must stay in place while this lives. `times` (may be null) adds up the time
    // of each open and head read.
    CHeadReading(IFileSystem& fileSystem, const std::vector<ContentCandidate>& candidates,
                 std::uint64_t size, HeadReadTimes* times = nullptr);
    CHeadReading(const CHeadReading&) = delete;
    CHeadReading& operator=(const CHeadReading&) = delete;

    const std::vector<ContentCandidate>& Candidates() const { return candidates_; }
    std::uint64_t Size() const { return size_; }
    std::size_t HeadLength() const { return headLength_; }
    std::size_t FirstLookLength() const { return firstLook_; }
    bool KeepsFilesOpen() const { return candidates_.size() <= kMaxOpenFiles; }
    // The most handles this group holds at once.
    std::size_t MostHandles() const;

    // Reads candidate `index` into `head`; candidates are read in ascending order.
    HeadRead Read(std::size_t index, Chunk head);
    // Opens candidate `index` (again), through its folder when that is open.
    std::unique_ptr<IFileReader> Open(std::size_t index) const;

  private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity& identity) const;
    };
    struct SameIdentity {
        bool operator()(const FileIdentity& a, const FileIdentity& b) const {
            return a.SameFileAs(b);
        }
    };

    void OpenFolders();
    const std::size_t* EarlierRead(const FileIdentity& identity) const;

    HeadRead ReadHead(std::size_t index, Chunk head);

    IFileSystem& fileSystem_;
    HeadReadTimes* times_;
    const std::vector<ContentCandidate>& candidates_;
    std::uint64_t size_;
    std::size_t headLength_;
    std::size_t firstLook_;
    // Folders holding several candidates, open to open those by name.
    std::unordered_map<std::string_view, std::unique_ptr<IOpenFolder>> folders_;
    // The candidates read so far, by the file they name.
    std::unordered_map<FileIdentity, std::size_t, IdentityHash, SameIdentity> read_;
};

// A group whose heads were read ahead of its comparison.
struct PreparedGroup {
    std::vector<ContentCandidate> candidates;
    std::unique_ptr<CHeadReading> reading;  // refers to `candidates`
    std::vector<HeadRead> reads;            // one per candidate; empty when not read ahead
};

}  // namespace tw
