#pragma once
// Sorting chunks of bytes of one length into groups of equal bytes, for the side-by-side
// comparison of file contents. A group keeps the bytes of its first member; each further chunk
// is compared with memcmp against the few groups open, and once there are more than a handful of
// groups a hash picks the only groups worth comparing with.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tw {

// A buffer for one chunk.
struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
};

// Chunk buffers reused from round to round and from group to group, so comparing touches no fresh
// pages after the first round. Buffers come in powers of two; the pool keeps a bounded amount.
class CChunkPool {
  public:
    // A new buffer for `size` bytes, of the capacity the pool keeps; any thread may call it.
    static Chunk Allocate(std::size_t size);

    Chunk Take(std::size_t size);
    void Give(Chunk chunk);
    // Frees kept buffers, largest first, until at most `keep` bytes are kept.
    void Trim(std::size_t keep);
    std::size_t BuffersAllocated() const { return allocated_; }

  private:
    static constexpr std::size_t kMinShift = 6;  // 64 bytes
    static constexpr std::size_t kMaxShift = 31;
    static constexpr std::size_t kKeptBytesLimit = 96u << 20;
    std::vector<Chunk> free_[kMaxShift + 1];
    std::size_t keptBytes_ = 0;
    std::size_t allocated_ = 0;
};

// A fast hash for bucketing chunks whose bytes are compared afterwards anyway: four independent
// lanes of multiply and shift, so the multiplies overlap instead of forming one chain.
std::uint64_t ChunkHash(const char* data, std::size_t size);

class CChunkGroups {
  public:
    // Groups keep their bytes while their total stays within `keepLimit`; a group opened beyond
    // that keeps only the hash of its bytes, and chunks join it on an equal hash alone: such a
    // group is "unchecked", and its members must be compared again from where the chunk began.
    CChunkGroups(CChunkPool& pool, std::size_t length,
                 std::size_t keepLimit = std::numeric_limits<std::size_t>::max())
        : pool_(pool), length_(length), keepLimit_(keepLimit) {}
    ~CChunkGroups();
    CChunkGroups(const CChunkGroups&) = delete;
    CChunkGroups& operator=(const CChunkGroups&) = delete;

    // `member` read `chunk` (length bytes): it joins the group of equal bytes, or opens a group
    // that takes the chunk over. A chunk that joins goes back to the pool.
    void Place(std::size_t member, Chunk chunk);

    std::size_t GroupCount() const { return groups_.size(); }

    // Calls onGroup(bytes, members) for every group in the order the groups opened, with the
    // members in the order they were placed and bytes null for an unchecked group; then gives
    // every chunk back to the pool and starts empty.
    template <typename OnGroup>
    void Drain(OnGroup onGroup) {
        for (auto& group : groups_) {
            onGroup(static_cast<const char*>(group.bytes.data.get()), std::move(group.members));
        }
        Clear();
    }

  private:
    static constexpr std::size_t kHandful = 8;
    static constexpr std::uint32_t kNoGroup = 0xFFFFFFFFu;

    struct Group {
        Chunk bytes;  // empty for an unchecked group
        std::uint64_t hash = 0;
        std::uint32_t nextSameHash = kNoGroup;
        std::vector<std::size_t> members;
    };

    void Clear();
    void StartHashing();
    void Open(std::size_t member, Chunk chunk, std::uint64_t hash);

    CChunkPool& pool_;
    std::size_t length_;
    std::size_t keepLimit_;
    std::size_t keptBytes_ = 0;
    bool hashing_ = false;
    std::vector<Group> groups_;
    std::unordered_map<std::uint64_t, std::uint32_t> firstWithHash_;
};

}  // namespace tw
