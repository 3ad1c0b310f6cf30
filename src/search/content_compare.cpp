#include "search/content_compare.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "search/crc32.h"

namespace tw {
namespace {

// Above this many members the files are closed between chunks and opened again at their offset,
// so a large group never holds more than this many handles.
constexpr std::size_t kMaxOpenFiles = 64;
// Memory for the chunks of one class being compared side by side.
constexpr std::size_t kChunkBudget = 32u << 20;
constexpr std::size_t kMinChunk = 4096;
constexpr std::size_t kMaxChunk = 1u << 20;
// Heads are kept for exact comparison while they fit here; beyond it a head is read again.
constexpr std::size_t kHeadBudget = 64u << 20;

// Buckets chunks for the exact comparison that follows, so it only has to spread them well and
// be cheap: eight bytes per step, then the tail byte by byte.
std::uint64_t ChunkHash(const char* data, std::size_t size) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof(word));
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
    }
    return hash;
}

struct Member {
    std::size_t index = 0;
    std::unique_ptr<IFileReader> reader;
    FileIdentity identity;
    std::uint32_t headChecksum = 0;
    std::vector<char> head;              // kept while it fits the budget
    std::vector<std::size_t> sameFiles;  // other paths naming this file
};

struct WorkClass {
    std::vector<Member*> members;
    std::uint64_t offset = 0;  // bytes already known to be equal
};

// Splits `members` by the equality of `length` bytes each yields from `read`.
template <typename ReadChunk>
std::vector<std::vector<Member*>> SplitByBytes(const std::vector<Member*>& members,
                                               std::size_t length, ReadChunk read) {
    struct Group {
        std::vector<char> bytes;
        std::vector<Member*> members;
    };
    std::vector<Group> groups;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    std::vector<char> buffer(length);
    for (Member* member : members) {
        if (!read(*member, buffer)) {
            continue;
        }
        const std::uint64_t hash = ChunkHash(buffer.data(), length);
        auto& candidates = byHash[hash];
        bool placed = false;
        for (std::size_t g : candidates) {
            if (std::memcmp(groups[g].bytes.data(), buffer.data(), length) == 0) {
                groups[g].members.push_back(member);
                placed = true;
                break;
            }
        }
        if (!placed) {
            candidates.push_back(groups.size());
            groups.push_back(Group{buffer, {member}});
        }
    }
    std::vector<std::vector<Member*>> result;
    for (auto& group : groups) {
        result.push_back(std::move(group.members));
    }
    return result;
}

}  // namespace

std::vector<ContentClass> CContentComparer::Partition(const std::vector<std::string>& paths,
                                                      std::uint64_t size, SameFile sameFile) {
    const bool mergeSameFile = sameFile == SameFile::kJoinItsClass;
    std::vector<ContentClass> classes;
    if (paths.size() < 2 || size == 0) {
        return classes;
    }
    const std::size_t headLength =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadSize));
    const bool keepOpen = paths.size() <= kMaxOpenFiles;
    const bool keepHeads = paths.size() * headLength <= kHeadBudget;

    // Open each file once, learn which file it is, checksum its head.
    std::vector<std::unique_ptr<Member>> members;
    std::vector<char> buffer(headLength);
    for (std::size_t i = 0; i < paths.size() && !Cancelled(); ++i) {
        int error = 0;
        auto reader = fileSystem_.OpenForRead(paths[i], &error);
        if (!reader) {
            continue;
        }
        const FileIdentity identity = reader->Identity();
        auto same = std::find_if(members.begin(), members.end(),
                                 [&](const auto& m) { return m->identity.SameFileAs(identity); });
        if (same != members.end()) {
            if (mergeSameFile) {
                (*same)->sameFiles.push_back(i);
            }
            continue;
        }
        if (reader->Read(buffer.data(), headLength) != static_cast<std::int64_t>(headLength)) {
            continue;
        }
        bytesRead_ += headLength;
        auto member = std::make_unique<Member>();
        member->index = i;
        member->identity = identity;
        member->headChecksum = Crc32Final(Crc32Update(kCrc32Start, buffer.data(), headLength));
        if (keepHeads) {
            member->head = buffer;
        }
        if (keepOpen) {
            member->reader = std::move(reader);
        }
        members.push_back(std::move(member));
    }
    if (Cancelled()) {
        return classes;
    }

    // Candidates share a head checksum; then their heads must match byte for byte.
    std::vector<Member*> byChecksum;
    for (auto& member : members) {
        byChecksum.push_back(member.get());
    }
    std::stable_sort(byChecksum.begin(), byChecksum.end(), [](const Member* a, const Member* b) {
        return a->headChecksum < b->headChecksum;
    });

    const auto reopen = [&](Member& member, std::uint64_t offset) {
        if (!member.reader) {
            int error = 0;
            member.reader = fileSystem_.OpenForRead(paths[member.index], &error);
            if (!member.reader || !member.identity.SameFileAs(member.reader->Identity()) ||
                !member.reader->Seek(offset)) {
                member.reader.reset();
                return false;
            }
        }
        return true;
    };

    std::vector<WorkClass> work;
    for (std::size_t first = 0; first < byChecksum.size();) {
        std::size_t last = first;
        while (last < byChecksum.size() &&
               byChecksum[last]->headChecksum == byChecksum[first]->headChecksum) {
            ++last;
        }
        if (last - first >= 2) {
            std::vector<Member*> group(byChecksum.begin() + static_cast<std::ptrdiff_t>(first),
                                       byChecksum.begin() + static_cast<std::ptrdiff_t>(last));
            if (keepHeads) {
                for (auto& split :
                     SplitByBytes(group, headLength, [](Member&m, std::vector<char>&out) {
                         std::memcpy(out.data(), m.head.data(), out.size());
                         return true;
                     })) {
                    if (split.size() >= 2) {
                        work.push_back(WorkClass{std::move(split), headLength});
                    }
                }
            } else {
                // Too many heads to keep: compare this group from the start again.
                for (Member* member : group) {
                    member->reader.reset();
                }
                work.push_back(WorkClass{std::move(group), 0});
            }
        }
        for (std::size_t i = first; i < last; ++i) {
            byChecksum[i]->head.clear();
            byChecksum[i]->head.shrink_to_fit();
        }
        first = last;
    }

    // Compare side by side to the end, splitting as chunks differ.
    while (!work.empty() && !Cancelled()) {
        WorkClass current = std::move(work.back());
        work.pop_back();
        if (current.offset >= size) {
            ContentClass done;
            done.headChecksum = current.members.front()->headChecksum;
            for (Member* member : current.members) {
                member->reader.reset();
                done.members.push_back(member->index);
                if (mergeSameFile) {
                    done.members.insert(done.members.end(), member->sameFiles.begin(),
                                        member->sameFiles.end());
                }
            }
            std::sort(done.members.begin(), done.members.end());
            classes.push_back(std::move(done));
            continue;
        }
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(
            size - current.offset,
            std::clamp(kChunkBudget / current.members.size(), kMinChunk, kMaxChunk)));
        const bool closeAfter = current.members.size() > kMaxOpenFiles;
        auto splits = SplitByBytes(current.members, chunk, [&](Member& m, std::vector<char>& out) {
            if (Cancelled() || !reopen(m, current.offset)) {
                return false;
            }
            const bool complete =
                m.reader->Read(out.data(), out.size()) == static_cast<std::int64_t>(out.size());
            bytesRead_ += out.size();
            if (!complete || closeAfter) {
                m.reader.reset();
            }
            return complete;
        });
        for (auto& split : splits) {
            if (split.size() >= 2) {
                work.push_back(WorkClass{std::move(split), current.offset + chunk});
            } else {
                for (Member* member : split) {
                    member->reader.reset();  // matches no other: stop reading it
                }
            }
        }
    }
    if (Cancelled()) {
        classes.clear();
        return classes;
    }
    std::sort(classes.begin(), classes.end(), [](const ContentClass& a, const ContentClass& b) {
        return a.members.front() < b.members.front();
    });
    return classes;
}

}  // namespace tw
