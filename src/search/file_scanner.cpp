/*
 * Walks folders, checksums file heads and totals file lengths through the injected IFileSystem.
 * CollectEntries and FolderSize walk depth first with an explicit stack of folder paths that end
 * in a separator, so entry names append directly. Checksum checks the attributes before opening,
 * rejecting content that is not local and non-files without reading them.
 */
#include "search/file_scanner.h"

#include "search/crc32.h"
#include "search/search_folders.h"

namespace tw {

std::uint32_t CFileScanner::CollectEntries(const std::string& folder, std::string_view pattern,
                                           std::vector<std::string>* out, ListedFolders folders,
                                           ListedDepth depth) {
    std::uint32_t count = 0;
    // An explicit stack instead of recursion: a deep tree cannot exhaust the thread's stack.
    std::vector<std::string> pending{WithTrailingSeparator(folder)};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        std::vector<std::string> subfolders;
        fileSystem_.List(current, pattern, [&](const DirEntry& entry) {
            const std::string path = current + entry.name;
            // A link to a folder counts as a file here: it is listed and counted whatever
            // `folders` says, but never entered.
            const bool folderEntry = (entry.attributes & kAttrDirectory) != 0 &&
                                     (entry.attributes & kAttrReparsePoint) == 0;
            if (folderEntry) {
                if (folders == ListedFolders::kAlso) {
                    if (out) {
                        out->push_back(path);
                    }
                    ++count;
                }
                if (depth == ListedDepth::kWholeTree) {
                    // Each subfolder is later listed with the same pattern.
                    subfolders.push_back(path + kPathSeparator);
                }
            } else {
                if (out) {
                    out->push_back(path);
                }
                ++count;
            }
            return true;
        });
        // Keep listing order: the first subfolder is walked first.
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
    return count;
}

ChecksumResult CFileScanner::Checksum(const std::string& path) {
    ChecksumResult result;
    DirEntry info;
    // When the info cannot be read the file is still opened, and any failure comes from the open.
    if (fileSystem_.GetInfo(path, info)) {
        if (info.attributes & kAttrContentNotLocal) {
            result.error = kErrorContentNotLocal;
            return result;
        }
        if (info.attributes & (kAttrDirectory | kAttrReparsePoint)) {
            result.error = kErrorNotAFile;
            return result;
        }
    }
    int error = 0;
    auto reader = fileSystem_.OpenForRead(path, &error);
    if (!reader) {
        // An open failure without an error code is reported as not a file.
        result.error = error != 0 ? error : kErrorNotAFile;
        return result;
    }
    std::vector<char> buffer(checksumLimit_);
    // One read of at most the limit: a shorter file is checksummed over what was read, and an
    // empty one keeps checksum 0.
    const std::int64_t got = reader->Read(buffer.data(), buffer.size());
    if (got < 0) {
        result.error = kErrorNotAFile;
        return result;
    }
    if (got > 0) {
        result.checksum =
            Crc32Final(Crc32Update(kCrc32Start, buffer.data(), static_cast<std::size_t>(got)));
    }
    return result;
}

std::uint32_t CFileScanner::FolderSize(const std::string& folder) {
    std::uint32_t total = 0;
    std::vector<std::string> pending{WithTrailingSeparator(folder)};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        fileSystem_.List(current, "*.*", [&](const DirEntry& entry) {
            // Links are neither counted nor entered.
            if (entry.attributes & kAttrReparsePoint) {
                return true;
            }
            if (entry.attributes & kAttrDirectory) {
                pending.push_back(current + entry.name + kPathSeparator);
            } else {
                // Only the low 32 bits are added and the sum wraps: a file of 0x100000010 bytes
                // adds 0x10.
                total += static_cast<std::uint32_t>(entry.size & 0xFFFFFFFFu);
            }
            return true;
        });
    }
    return total;
}

}  // namespace tw
