/*
 * Reads the first look of each candidate of one group in order, remembering by file identity which
 * candidate first read each file, so later names of it come back as kSameFile. The constructor
 * opens shared folders once, Open goes through them when it can, and Read times ReadHead into the
 * optional HeadReadTimes.
 */
#include "search/head_reading.h"

#include <algorithm>
#include <chrono>

namespace tw {
namespace {

// The folder part of a path, with its separator; empty when there is none.
std::string_view FolderOf(std::string_view path) {
    const auto cut = path.find_last_of(kPathSeparator);
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

}  // namespace

// Folds the file index and volume into one hash value; equality is decided by SameIdentity.
std::size_t CHeadReading::IdentityHash::operator()(const FileIdentity& identity) const {
    return std::hash<std::uint64_t>()(identity.index * 0x9E3779B97F4A7C15ULL ^ identity.volume);
}

// Both lengths are capped by the file length: a 1,000-byte group uses 1,000 for each, while a
// 10,000-byte group uses 8,192 for the head and 4,096 for the first look.
CHeadReading::CHeadReading(IFileSystem& fileSystem, const std::vector<ContentCandidate>& candidates,
                           std::uint64_t size, HeadReadTimes* times)
    : fileSystem_(fileSystem),
      times_(times),
      candidates_(candidates),
      size_(size),
      headLength_(static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadSize))),
      firstLook_(static_cast<std::size_t>(std::min<std::uint64_t>(size, kFirstLook))) {
    OpenFolders();
}

std::size_t CHeadReading::MostHandles() const {
    // Files count only up to kMaxOpenFiles, since larger groups close each file after its head:
    // 100 candidates give 64 + 16 = 80.
    return std::min(candidates_.size(), kMaxOpenFiles) + kMaxOpenFolders;
}

// Opens the folders that hold more than one candidate, so that their files are opened by name
// without walking the whole path each time.
void CHeadReading::OpenFolders() {
    std::unordered_map<std::string_view, std::size_t> counts;
    std::vector<std::string_view> shared;
    for (const auto& candidate : candidates_) {
        const std::string_view folder = FolderOf(candidate.path);
        // A folder is pushed when its count goes from 1 to 2, so each shared folder appears once,
        // in the order its second file comes.
        if (!folder.empty() && counts[folder]++ == 1) {
            shared.push_back(folder);
        }
    }
    for (const std::string_view folder : shared) {
        if (folders_.size() == kMaxOpenFolders) {
            break;
        }
        auto opened = fileSystem_.OpenFolder(std::string(folder));
        if (!opened) {
            break;  // the platform has none, or the folder is gone: full paths it is
        }
        folders_.emplace(folder, std::move(opened));
    }
}

std::unique_ptr<IFileReader> CHeadReading::Open(std::size_t index) const {
    const ContentCandidate& file = candidates_[index];
    int error = 0;
    if (!folders_.empty()) {
        const std::string_view folder = FolderOf(file.path);
        if (const auto at = folders_.find(folder); at != folders_.end()) {
            // The folder part, separator included, is cut off so the name is relative to the open
            // folder.
            return at->second->OpenForRead(file.path.substr(folder.size()), &error);
        }
    }
    return fileSystem_.OpenForRead(file.path, &error);
}

const std::size_t* CHeadReading::EarlierRead(const FileIdentity& identity) const {
    // An unknown identity never matches, so such a candidate is always opened and read.
    if (!identity.Known()) {
        return nullptr;
    }
    const auto found = read_.find(identity);
    return found == read_.end() ? nullptr : &found->second;
}

HeadRead CHeadReading::Read(std::size_t index, Chunk head) {
    if (!times_) {
        return ReadHead(index, std::move(head));
    }
    const auto start = std::chrono::steady_clock::now();
    HeadRead result = ReadHead(index, std::move(head));
    // Same-file answers are left out of the sample, as they read no bytes.
    if (result.outcome != HeadRead::Outcome::kSameFile) {
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        times_->files += 1;
        times_->slowFiles +=
            static_cast<std::uint64_t>(took) >= HeadReadTimes::kSlowReadNanoseconds ? 1 : 0;
    }
    return result;
}

HeadRead CHeadReading::ReadHead(std::size_t index, Chunk head) {
    HeadRead result;
    result.head = std::move(head);
    const ContentCandidate& candidate = candidates_[index];
    if (const std::size_t* earlier = EarlierRead(candidate.identity)) {
        result.outcome = HeadRead::Outcome::kSameFile;  // known from the walk: not even opened
        result.sameAs = *earlier;
        return result;
    }
    auto reader = Open(index);
    if (!reader) {
        return result;
    }
    FileIdentity identity = reader->Identity();
    // A reader that cannot tell its identity falls back on the walk's. When it names a different
    // file than the walk saw, that file is looked up again among earlier reads.
    if (!identity.Known()) {
        identity = candidate.identity;
    } else if (!identity.SameFileAs(candidate.identity)) {
        if (const std::size_t* earlier = EarlierRead(identity)) {
            result.outcome = HeadRead::Outcome::kSameFile;
            result.sameAs = *earlier;
            return result;
        }
    }
    // A short first look leaves the outcome kFailed, with the chunk still handed back in head.
    if (reader->Read(result.head.data.get(), firstLook_) != static_cast<std::int64_t>(firstLook_)) {
        return result;
    }
    result.outcome = HeadRead::Outcome::kRead;
    result.identity = identity;
    // In groups above kMaxOpenFiles the reader is destroyed on return, closing the file.
    if (KeepsFilesOpen()) {
        result.reader = std::move(reader);
    }
    if (identity.Known()) {
        read_.emplace(identity, index);
    }
    return result;
}

}  // namespace tw
