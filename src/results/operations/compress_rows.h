#pragma once
// File-system compression of the checked rows of a list, row by row. Runs on a worker thread:
// everything it learns goes to an observer, which hands it to the window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "results/checked_row.h"

namespace tw {

// The fixed text colour of a row whose file was compressed (0x00BBGGRR).
inline constexpr std::uint32_t kRowCompressedColour = 0xFF0000;

class ICompressObserver {
  public:
    virtual ~ICompressObserver() = default;
    virtual void Working(const std::string& path) = 0;
    // The file of `row` is now compressed and takes `sizeOnDisk` bytes.
    virtual void Compressed(std::size_t row, std::uint64_t sizeOnDisk) = 0;
    // One row done; true when the user asked to stop.
    virtual bool Advance() = 0;
};

// Compresses each target; files that cannot be opened or are compressed already are passed
// over. A read-only bit cleared for the work is always put back.
void CompressTargets(const std::vector<CheckedRow>& targets, IFileSystem& files,
                     IFileOperations& operations, ICompressObserver& observer);

}  // namespace tw
