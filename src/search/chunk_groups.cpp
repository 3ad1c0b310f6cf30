/*
 * Sorts chunks of one length into groups of equal bytes and recycles their buffers. CChunkPool
 * keeps power-of-two buffers in free lists, one per size, up to a byte limit. CChunkGroups::Place
 * compares each chunk with memcmp against every group until there are a handful of groups or the
 * bytes no longer fit the keep budget. From then on it looks up candidate groups by ChunkHash and
 * links groups of equal hash through nextSameHash. A chunk that does not open a kept group goes
 * back to the pool, and Clear returns the kept ones.
 */
#include "search/chunk_groups.h"

#include <bit>
#include <cstring>

namespace tw {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

// Loads eight bytes at any alignment in the machine's byte order; memcpy avoids an unaligned or
// type-punned read.
std::uint64_t Word(const char* data) {
    std::uint64_t word;
    std::memcpy(&word, data, sizeof(word));
    return word;
}

// The xor takes in the word, the multiply spreads it into higher bits, and the shift folds the
// high bits back down.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
    lane = (lane ^ word) * kMultiplier;
    return lane ^ (lane >> 29);
}

}  // namespace

namespace {

// The smallest shift whose power of two holds `size`, at least minShift: 4096 gives 12, 4097 gives
// 13, and 0 or 1 give minShift.
std::size_t ShiftFor(std::size_t size, std::size_t minShift) {
    return std::max<std::size_t>(minShift, std::bit_width(size > 1 ? size - 1 : 1));
}

}  // namespace

Chunk CChunkPool::Allocate(std::size_t size) {
    const std::size_t shift = ShiftFor(size, kMinShift);
    Chunk chunk;
    // Past 2^kMaxShift the buffer has exactly `size` bytes, and Give will not keep such a buffer.
    chunk.capacity = shift <= kMaxShift ? std::size_t{1} << shift : size;
    // Left uninitialised: every byte used is read from a file first.
    chunk.data = std::make_unique_for_overwrite<char[]>(chunk.capacity);
    return chunk;
}

Chunk CChunkPool::Take(std::size_t size) {
    const std::size_t shift = ShiftFor(size, kMinShift);
    // Only fresh allocations count in allocated_; a reused buffer only leaves the kept total.
    if (shift <= kMaxShift && !free_[shift].empty()) {
        Chunk chunk = std::move(free_[shift].back());
        free_[shift].pop_back();
        keptBytes_ -= chunk.capacity;
        return chunk;
    }
    ++allocated_;
    return Allocate(size);
}

void CChunkPool::Give(Chunk chunk) {
    if (!chunk.data) {
        return;
    }
    // The floor of log2 of the capacity; the test below rejects any capacity that is not exactly
    // this power of two.
    const std::size_t shift = std::bit_width(chunk.capacity) - 1;
    if (shift > kMaxShift || (std::size_t{1} << shift) != chunk.capacity ||
        keptBytes_ + chunk.capacity > kKeptBytesLimit) {
        return;  // freed here
    }
    keptBytes_ += chunk.capacity;
    free_[shift].push_back(std::move(chunk));
}

void CChunkPool::Trim(std::size_t keep) {
    // Walks the shifts from kMaxShift down to kMinShift, so the largest buffers go first.
    for (std::size_t shift = kMaxShift + 1; shift-- > kMinShift && keptBytes_ > keep;) {
        while (!free_[shift].empty() && keptBytes_ > keep) {
            keptBytes_ -= free_[shift].back().capacity;
            free_[shift].pop_back();
        }
    }
}

std::uint64_t ChunkHash(const char* data, std::size_t size) {
    std::uint64_t lanes[4] = {size, kMultiplier, ~size, 0x632BE59BD9B4E019ULL};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        lanes[0] = Mix(lanes[0], Word(data + i));
        lanes[1] = Mix(lanes[1], Word(data + i + 8));
        lanes[2] = Mix(lanes[2], Word(data + i + 16));
        lanes[3] = Mix(lanes[3], Word(data + i + 24));
    }
    // The 0 to 31 trailing bytes go through a zero-padded block, so every lane takes a final word
    // even when size is a multiple of 32.
    char last[32] = {};
    std::memcpy(last, data + i, size - i);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        lanes[lane] = Mix(lanes[lane], Word(last + lane * 8));
    }
    std::uint64_t hash = lanes[0];
    for (std::size_t lane = 1; lane < 4; ++lane) {
        hash = Mix(hash, std::rotl(lanes[lane], static_cast<int>(lane * 16)));
    }
    return Mix(hash, size);
}

CChunkGroups::~CChunkGroups() {
    Clear();
}

void CChunkGroups::Clear() {
    for (auto& group : groups_) {
        // An unchecked group holds a null buffer, which Give ignores.
        pool_.Give(std::move(group.bytes));
    }
    groups_.clear();
    firstWithHash_.clear();
    keptBytes_ = 0;
    hashing_ = false;
}

void CChunkGroups::StartHashing() {
    hashing_ = true;
    // Before hashing, only a kept group can open, so every group has bytes here; Open recorded
    // hash 0, so the real hash is computed now.
    firstWithHash_.reserve(groups_.size() * 2);
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        Group& group = groups_[g];
        group.hash = ChunkHash(group.bytes.data.get(), length_);
        // The map holds the newest group for each hash; nextSameHash links back to older ones.
        auto [at, added] = firstWithHash_.emplace(group.hash, g);
        if (!added) {
            // Equal hashes, different bytes: chain them.
            group.nextSameHash = at->second;
            at->second = g;
        }
    }
}

void CChunkGroups::Open(std::size_t member, Chunk chunk, std::uint64_t hash) {
    Group group;
    group.members.push_back(member);
    group.hash = hash;
    // Past the keep limit the group is unchecked: its chunk returns to the pool and only the hash
    // remains.
    if (keptBytes_ + length_ <= keepLimit_) {
        keptBytes_ += length_;
        group.bytes = std::move(chunk);
    } else {
        pool_.Give(std::move(chunk));
    }
    const auto index = static_cast<std::uint32_t>(groups_.size());
    if (hashing_) {
        auto [at, added] = firstWithHash_.emplace(hash, index);
        if (!added) {
            group.nextSameHash = at->second;
            at->second = index;
        }
    }
    groups_.push_back(std::move(group));
}

void CChunkGroups::Place(std::size_t member, Chunk chunk) {
    const char* bytes = chunk.data.get();
    if (!hashing_) {
        for (auto& group : groups_) {
            if (std::memcmp(group.bytes.data.get(), bytes, length_) == 0) {
                group.members.push_back(member);
                pool_.Give(std::move(chunk));
                return;
            }
        }
        // A new group opens by plain comparison while fewer than kHandful exist and its bytes fit;
        // otherwise hashing starts and stays on until Clear.
        if (groups_.size() < kHandful && keptBytes_ + length_ <= keepLimit_) {
            Open(member, std::move(chunk), 0);
            return;
        }
        StartHashing();
    }
    // Right after the switch, this chunk has already failed every memcmp above, so it opens a new
    // group.
    const std::uint64_t hash = ChunkHash(bytes, length_);
    std::uint32_t join = kNoGroup;
    if (const auto at = firstWithHash_.find(hash); at != firstWithHash_.end()) {
        // Equal bytes first. Failing that, the one unchecked group of this hash: it opened after
        // every kept group, so a chunk equal to its bytes cannot equal a kept group's.
        for (std::uint32_t g = at->second; g != kNoGroup; g = groups_[g].nextSameHash) {
            // The chain runs from the newest group back; an unchecked group is remembered, but the
            // walk goes on to older kept groups.
            const Group& group = groups_[g];
            if (!group.bytes.data) {
                join = g;
            } else if (std::memcmp(group.bytes.data.get(), bytes, length_) == 0) {
                join = g;
                break;
            }
        }
    }
    if (join == kNoGroup) {
        Open(member, std::move(chunk), hash);
        return;
    }
    groups_[join].members.push_back(member);
    pool_.Give(std::move(chunk));
}

}  // namespace tw
