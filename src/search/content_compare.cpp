#include "search/content_compare.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <memory>

#include "search/crc32.h"

namespace tw {
namespace {

// Memory for the chunks of one class compared side by side.
constexpr std::size_t kChunkBudget = 32u << 20;
constexpr std::size_t kMinChunk = 4096;
constexpr std::size_t kMaxChunk = 1u << 20;
// The chunk at the end that is compared before a body longer than one chunk: copies that were
// edited or cut short often differ there.
constexpr std::size_t kTailSize = kMinChunk;

// What the buffer pool keeps from one group of candidates to the next: enough for the chunks of a
// pair and the heads of small groups.
constexpr std::size_t kPoolKeptBetweenGroups = 4u << 20;

// The chunk length for a class of `members` with `remaining` bytes to compare: a power of two,
// as the pool's buffers are.
std::size_t ChunkFor(std::size_t members, std::uint64_t remaining) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(
        remaining, std::bit_floor(std::clamp(kChunkBudget / members, kMinChunk, kMaxChunk))));
}

}  // namespace

struct CContentComparer::Member {
    std::size_t candidate = 0;
    std::unique_ptr<IFileReader> reader;  // null while closed
    FileIdentity identity;
    std::uint64_t position = 0;          // of the open reader
    std::vector<std::size_t> sameFiles;  // other candidates naming this file
};

// Members that agree so far: on [0, offset) and on [end, size). Their head is complete once
// offset reaches the head's length.
struct CContentComparer::WorkClass {
    std::vector<std::size_t> members;  // indices into Run::members
    std::uint64_t offset = 0;
    std::uint64_t end = 0;
    std::size_t head = 0;  // the members' head as far as known, in Run::heads
};

// The head of a class, whose checksum is the group key of the sets the class yields: worked out
// only for a class that yields one.
struct CContentComparer::Head {
    Chunk bytes;
    std::optional<std::uint32_t> checksum;
};

struct CContentComparer::Run {
    CHeadReading& reading;
    std::vector<HeadRead>* readAhead;  // the heads when read ahead, else null
    SameFile sameFiles = SameFile::kDrop;
    std::uint64_t size = 0;
    std::size_t headLength = 0;
    std::size_t firstLook = 0;
    std::vector<Member> members;
    std::vector<Head> heads;

    // Keeps a copy of a class's head as far as it is known: the first `offset` bytes of the
    // head `from` (none when offset is 0), then `bytes`, `length` of them, read at `offset`.
    std::size_t KeepHead(CChunkPool& pool, std::size_t from, std::uint64_t offset,
                         const char* bytes, std::size_t length) {
        Head head{pool.Take(headLength), std::nullopt};
        const auto known = static_cast<std::size_t>(offset);
        if (known > 0) {
            std::memcpy(head.bytes.data.get(), heads[from].bytes.data.get(), known);
        }
        std::memcpy(head.bytes.data.get() + known, bytes, std::min(length, headLength - known));
        heads.push_back(std::move(head));
        return heads.size() - 1;
    }
    std::uint32_t HeadChecksum(std::size_t index) {
        Head& head = heads[index];
        if (!head.checksum) {
            head.checksum = Crc32Final(Crc32Update(kCrc32Start, head.bytes.data.get(), headLength));
        }
        return *head.checksum;
    }
};

std::vector<ContentClass> CContentComparer::Partition(
    const std::vector<ContentCandidate>& candidates, std::uint64_t size, SameFile sameFiles) {
    if (candidates.size() < 2 || size == 0) {
        return {};
    }
    CHeadReading reading(fileSystem_, candidates, size);
    Run run{reading, nullptr, sameFiles, size, reading.HeadLength(), reading.FirstLookLength(),
            {},      {}};
    return Partition(run);
}

std::vector<ContentClass> CContentComparer::Partition(PreparedGroup& group, SameFile sameFiles) {
    if (!group.reading || group.candidates.size() < 2 || group.reading->Size() == 0) {
        return {};
    }
    Run run{*group.reading,
            group.reads.empty() ? nullptr : &group.reads,
            sameFiles,
            group.reading->Size(),
            group.reading->HeadLength(),
            group.reading->FirstLookLength(),
            {},
            {}};
    return Partition(run);
}

std::vector<ContentClass> CContentComparer::Partition(Run& run) {
    CChunkGroups heads(pool_, run.firstLook, headBudget_);
    OpenMembers(run, heads);
    if (Cancelled()) {
        return {};
    }
    auto classes = CompareToTheEnd(run, SplitByHead(run, heads));
    for (auto& head : run.heads) {
        pool_.Give(std::move(head.bytes));
    }
    pool_.Trim(kPoolKeptBetweenGroups);
    if (Cancelled()) {
        return {};
    }
    std::sort(classes.begin(), classes.end(), [](const ContentClass& a, const ContentClass& b) {
        return a.members.front() < b.members.front();
    });
    return classes;
}

// Takes each candidate's head, read here or ahead, and sorts it into `heads`.
void CContentComparer::OpenMembers(Run& run, CChunkGroups& heads) {
    const std::size_t count = run.reading.Candidates().size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> memberOf(count, kNone);
    run.members.reserve(count);
    for (std::size_t i = 0; i < count && !Cancelled(); ++i) {
        HeadRead read = run.readAhead ? std::move((*run.readAhead)[i])
                                      : run.reading.Read(i, pool_.Take(run.firstLook));
        if (read.outcome == HeadRead::Outcome::kSameFile) {
            if (run.sameFiles == SameFile::kJoinItsClass && memberOf[read.sameAs] != kNone) {
                run.members[memberOf[read.sameAs]].sameFiles.push_back(i);
            }
        }
        if (read.outcome != HeadRead::Outcome::kRead) {
            pool_.Give(std::move(read.head));
            continue;
        }
        bytesRead_ += run.firstLook;
        Member member;
        member.candidate = i;
        member.identity = read.identity;
        member.position = run.firstLook;
        member.reader = std::move(read.reader);
        memberOf[i] = run.members.size();
        heads.Place(run.members.size(), std::move(read.head));
        run.members.push_back(std::move(member));
    }
}

// Classes of files that agree in what was read of their heads, each keeping a copy of it.
std::vector<CContentComparer::WorkClass> CContentComparer::SplitByHead(Run& run,
                                                                       CChunkGroups& heads) {
    std::vector<WorkClass> work;
    heads.Drain([&](const char* bytes, std::vector<std::size_t> members) {
        if (members.size() < 2) {
            for (std::size_t m : members) {
                run.members[m].reader.reset();  // matches no other: stop reading it
            }
            return;
        }
        WorkClass next;
        next.members = std::move(members);
        next.end = run.size;
        if (bytes) {
            next.offset = run.firstLook;
            next.head = run.KeepHead(pool_, 0, 0, bytes, run.firstLook);
        }  // else the first looks agree by hash only: offset 0, compared again from the start
        work.push_back(std::move(next));
    });
    return work;
}

// Compares each class side by side to the end, splitting it as chunks differ.
std::vector<ContentClass> CContentComparer::CompareToTheEnd(Run& run, std::vector<WorkClass> work) {
    std::vector<ContentClass> classes;
    while (!work.empty() && !Cancelled()) {
        WorkClass current = std::move(work.back());
        work.pop_back();
        if (current.offset >= current.end) {
            ContentClass done;
            done.headChecksum = run.HeadChecksum(current.head);
            for (std::size_t m : current.members) {
                Member& member = run.members[m];
                member.reader.reset();
                done.members.push_back(member.candidate);
                done.members.insert(done.members.end(), member.sameFiles.begin(),
                                    member.sameFiles.end());
            }
            std::sort(done.members.begin(), done.members.end());
            classes.push_back(std::move(done));
            continue;
        }
        const bool headComplete = current.offset >= run.headLength;
        const std::size_t chunk = ChunkFor(current.members.size(), current.end - current.offset);
        if (headComplete && current.end == run.size && current.end - current.offset > chunk) {
            // More than one chunk to go: the end first.
            ReadAndSplit(run, current, run.size - kTailSize, kTailSize,
                         [&](const char*, std::vector<std::size_t> members) {
                             if (members.size() >= 2) {
                                 work.push_back(WorkClass{std::move(members), current.offset,
                                                          run.size - kTailSize, current.head});
                             }
                         });
            continue;
        }
        // The rest of the head first, on its own: the head's checksum is the group key. A class
        // whose first looks agree by hash only reads its heads again from the start.
        const std::size_t length =
            headComplete ? chunk : run.headLength - static_cast<std::size_t>(current.offset);
        ReadAndSplit(run, current, current.offset, length,
                     [&](const char* bytes, std::vector<std::size_t> members) {
                         if (members.size() < 2) {
                             return;
                         }
                         WorkClass next{std::move(members), current.offset + length, current.end,
                                        current.head};
                         if (!headComplete) {
                             next.head =
                                 run.KeepHead(pool_, current.head, current.offset, bytes, length);
                         }
                         work.push_back(std::move(next));
                     });
    }
    return classes;
}

// Reads `length` bytes at `offset` of every member of `work` and hands each group of equal
// bytes to `onGroup`. A member left alone, or that could not be read, is closed.
template <typename OnGroup>
void CContentComparer::ReadAndSplit(Run& run, const WorkClass& work, std::uint64_t offset,
                                    std::size_t length, OnGroup onGroup) {
    const bool closeAfter = work.members.size() > CHeadReading::kMaxOpenFiles;
    CChunkGroups groups(pool_, length);
    for (std::size_t m : work.members) {
        if (Cancelled()) {
            break;
        }
        Chunk chunk = pool_.Take(length);
        if (ReadAt(run, run.members[m], offset, chunk, length, closeAfter)) {
            groups.Place(m, std::move(chunk));
        } else {
            pool_.Give(std::move(chunk));
        }
    }
    groups.Drain([&](const char* bytes, std::vector<std::size_t> members) {
        if (members.size() < 2) {
            for (std::size_t m : members) {
                run.members[m].reader.reset();  // matches no other: stop reading it
            }
        }
        onGroup(bytes, std::move(members));
    });
}

bool CContentComparer::ReadAt(Run& run, Member& member, std::uint64_t offset, Chunk& chunk,
                              std::size_t length, bool closeAfter) {
    if (!member.reader) {
        member.reader = run.reading.Open(member.candidate);
        if (!member.reader || !member.identity.SameFileAs(member.reader->Identity())) {
            member.reader.reset();
            return false;
        }
        member.position = 0;
    }
    if (member.position != offset) {
        if (!member.reader->Seek(offset)) {
            member.reader.reset();
            return false;
        }
        member.position = offset;
    }
    const bool complete =
        member.reader->Read(chunk.data.get(), length) == static_cast<std::int64_t>(length);
    bytesRead_ += length;
    member.position += length;
    if (!complete || closeAfter) {
        member.reader.reset();
    }
    return complete;
}

}  // namespace tw
