#pragma once
// Checksums files and collects folder entries through the file-system interface.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// Error code of a file whose content is offline or in the cloud: it is never opened.
inline constexpr int kErrorContentNotLocal = -2;
// Error code of a path that names a folder, a link or another non-file.
inline constexpr int kErrorNotAFile = -3;

// What CollectEntries lists besides the files of the folder.
enum class ListedFolders : std::uint8_t { kNone, kAlso };
enum class ListedDepth : std::uint8_t { kThisFolder, kWholeTree };

struct ChecksumResult {
    std::uint32_t checksum = 0;
    int error = 0;  // 0, the system's error code, or one of the codes above
};

class CFileScanner {
  public:
    static constexpr std::uint32_t kDefaultChecksumLimit = 8192;

    explicit CFileScanner(IFileSystem& fileSystem) : fileSystem_(fileSystem) {}
    virtual ~CFileScanner() = default;
    CFileScanner(const CFileScanner&) = delete;
    CFileScanner& operator=(const CFileScanner&) = delete;

    // Entries of `folder` matching `pattern`: files always, folders with ListedFolders::kAlso,
    // and the same below every folder with ListedDepth::kWholeTree. Links are listed but never
    // entered. `out` may be null to count only. Returns the number of entries.
    virtual std::uint32_t CollectEntries(const std::string& folder, std::string_view pattern,
                                         std::vector<std::string>* out, ListedFolders folders,
                                         ListedDepth depth);

    // CRC-32 of the first ChecksumLimit() bytes; 0 for an empty file. Reading changes nothing
    // about the file, and content that is not local is never opened.
    virtual ChecksumResult Checksum(const std::string& path);

    // The sum of the low 32 bits of the lengths of all files below `folder` (wrapping).
    std::uint32_t FolderSize(const std::string& folder);

    bool IsCompressed(const std::string& path) { return fileSystem_.IsCompressed(path); }

    void SetChecksumLimit(std::uint32_t limit) { checksumLimit_ = limit; }
    std::uint32_t ChecksumLimit() const { return checksumLimit_; }
    IFileSystem& FileSystem() const { return fileSystem_; }

  private:
    IFileSystem& fileSystem_;
    std::uint32_t checksumLimit_ = kDefaultChecksumLimit;
};

}  // namespace tw
