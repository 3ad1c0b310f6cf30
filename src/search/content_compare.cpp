#include "search/content_compare.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <unordered_map>

#include "search/crc32.h"

namespace tw {
namespace {

// Above this many members the files are closed between chunks and opened again at their offset,
// so a large group never holds more than this many handles.
constexpr std::size_t kMaxOpenFiles = 64;
// Memory for the chunks of one class compared side by side.
constexpr std::size_t kChunkBudget = 32u << 20;
constexpr std::size_t kMinChunk = 4096;
constexpr std::size_t kMaxChunk = 1u << 20;
// The chunk at the end that is compared before a body longer than one chunk: copies that were
// edited or cut short often differ there.
constexpr std::size_t kTailSize = kMinChunk;

// Folders kept open at once by one comparison.
constexpr std::size_t kMaxOpenFolders = 16;

// The folder part of a path, with its separator; empty when there is none.
std::string_view FolderOf(std::string_view path) {
    const auto cut = path.find_last_of(kPathSeparator);
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

// What the buffer pool keeps from one group of candidates to the next: enough for the chunks of a
// pair and the heads of small groups.
constexpr std::size_t kPoolKeptBetweenGroups = 4u << 20;

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.index * 0x9E3779B97F4A7C15ULL ^ identity.volume);
    }
};

struct SameFile {
    bool operator()(const FileIdentity& a, const FileIdentity& b) const { return a.SameFileAs(b); }
};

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

// Members that agree so far: on [0, offset) and on [end, size).
struct CContentComparer::WorkClass {
    std::vector<std::size_t> members;  // indices into Run::members
    std::uint64_t offset = 0;
    std::uint64_t end = 0;
    std::uint32_t headChecksum = 0;
    bool headChecked = true;  // false: the heads agree by hash only, so offset is 0
};

struct CContentComparer::Run {
    const std::vector<ContentCandidate>& candidates;
    std::uint64_t size = 0;
    std::size_t headLength = 0;
    SameFilePaths sameFiles = SameFilePaths::kDrop;
    bool keepOpen = false;  // few enough candidates to keep every file open
    std::vector<Member> members;
    // Folders holding several candidates, kept open to open those by name.
    std::unordered_map<std::string_view, std::unique_ptr<IOpenFolder>> folders;
};

std::vector<ContentClass> CContentComparer::Partition(
    const std::vector<ContentCandidate>& candidates, std::uint64_t size, SameFilePaths sameFiles) {
    if (candidates.size() < 2 || size == 0) {
        return {};
    }
    Run run{candidates,
            size,
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadSize)),
            sameFiles,
            candidates.size() <= kMaxOpenFiles,
            {},
            {}};
    OpenFolders(run);
    CChunkGroups heads(pool_, run.headLength, headBudget_);
    OpenMembers(run, heads);
    if (Cancelled()) {
        return {};
    }
    auto classes = CompareToTheEnd(run, SplitByHead(run, heads));
    pool_.Trim(kPoolKeptBetweenGroups);
    if (Cancelled()) {
        return {};
    }
    std::sort(classes.begin(), classes.end(), [](const ContentClass& a, const ContentClass& b) {
        return a.members.front() < b.members.front();
    });
    return classes;
}

// Opens the folders that hold more than one candidate, so that their files are opened by name
// without walking the whole path each time.
void CContentComparer::OpenFolders(Run& run) {
    std::unordered_map<std::string_view, std::size_t> counts;
    std::vector<std::string_view> order;
    for (const auto& candidate : run.candidates) {
        const std::string_view folder = FolderOf(candidate.path);
        if (!folder.empty() && counts[folder]++ == 1) {
            order.push_back(folder);
        }
    }
    for (const std::string_view folder : order) {
        if (run.folders.size() == kMaxOpenFolders) {
            break;
        }
        auto opened = fileSystem_.OpenFolder(std::string(folder));
        if (!opened) {
            break;  // the platform has none, or the folder is gone: full paths it is
        }
        run.folders.emplace(folder, std::move(opened));
    }
}

std::unique_ptr<IFileReader> CContentComparer::Open(const Run& run, std::size_t candidate) {
    const ContentCandidate& file = run.candidates[candidate];
    int error = 0;
    if (!run.folders.empty()) {
        const std::string_view folder = FolderOf(file.path);
        if (const auto at = run.folders.find(folder); at != run.folders.end()) {
            return at->second->OpenForRead(file.path.substr(folder.size()), file.identity, &error);
        }
    }
    return fileSystem_.OpenListed(file.path, file.identity, &error);
}

// Opens each file once, learns which file it is, and sorts its head into `heads`.
void CContentComparer::OpenMembers(Run& run, CChunkGroups& heads) {
    std::unordered_map<FileIdentity, std::size_t, IdentityHash, SameFile> byIdentity;
    const auto sameAsEarlier = [&](const FileIdentity& identity, std::size_t candidate) {
        const auto earlier = identity.Known() ? byIdentity.find(identity) : byIdentity.end();
        if (earlier == byIdentity.end()) {
            return false;
        }
        if (run.sameFiles == SameFilePaths::kJoinItsClass) {
            run.members[earlier->second].sameFiles.push_back(candidate);
        }
        return true;
    };
    run.members.reserve(run.candidates.size());
    for (std::size_t i = 0; i < run.candidates.size() && !Cancelled(); ++i) {
        const ContentCandidate& candidate = run.candidates[i];
        if (sameAsEarlier(candidate.identity, i)) {
            continue;  // known from the walk: not even opened
        }
        auto reader = Open(run, i);
        if (!reader) {
            continue;
        }
        FileIdentity identity = reader->Identity();
        if (!identity.Known()) {
            identity = candidate.identity;
        } else if (!identity.SameFileAs(candidate.identity) && sameAsEarlier(identity, i)) {
            continue;
        }
        Chunk head = pool_.Take(run.headLength);
        if (reader->Read(head.data.get(), run.headLength) !=
            static_cast<std::int64_t>(run.headLength)) {
            pool_.Give(std::move(head));
            continue;
        }
        bytesRead_ += run.headLength;
        Member member;
        member.candidate = i;
        member.identity = identity;
        member.position = run.headLength;
        if (run.keepOpen) {
            member.reader = std::move(reader);
        }
        if (identity.Known()) {
            byIdentity.emplace(identity, run.members.size());
        }
        heads.Place(run.members.size(), std::move(head));
        run.members.push_back(std::move(member));
    }
}

// Classes of equal heads, each with the checksum of its head: the group key of what it yields.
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
            next.offset = run.headLength;
            next.headChecksum = Crc32Final(Crc32Update(kCrc32Start, bytes, run.headLength));
        } else {
            next.headChecked = false;
        }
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
            done.headChecksum = current.headChecksum;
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
        const std::size_t chunk = ChunkFor(current.members.size(), current.end - current.offset);
        if (current.headChecked && current.end == run.size &&
            current.end - current.offset > chunk) {
            // More than one chunk to go: the end first.
            ReadAndSplit(
                run, current, run.size - kTailSize, kTailSize,
                [&](const char*, std::vector<std::size_t> members) {
                    if (members.size() >= 2) {
                        work.push_back(WorkClass{std::move(members), current.offset,
                                                 run.size - kTailSize, current.headChecksum, true});
                    }
                });
            continue;
        }
        // A class whose heads agree by hash only reads its heads again in the first chunk.
        const std::size_t length =
            current.headChecked
                ? chunk
                : static_cast<std::size_t>(std::min<std::uint64_t>(std::max(chunk, run.headLength),
                                                                   current.end - current.offset));
        ReadAndSplit(run, current, current.offset, length,
                     [&](const char* bytes, std::vector<std::size_t> members) {
                         if (members.size() < 2) {
                             return;
                         }
                         WorkClass next{std::move(members), current.offset + length, current.end,
                                        current.headChecksum, true};
                         if (!current.headChecked) {
                             next.headChecksum =
                                 Crc32Final(Crc32Update(kCrc32Start, bytes, run.headLength));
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
    const bool closeAfter = work.members.size() > kMaxOpenFiles;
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
        member.reader = Open(run, member.candidate);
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
