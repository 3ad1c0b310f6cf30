#pragma once
// File-system compression of the checked rows of a list, row by row. Runs on a worker thread:
// it reports through the progress and hands every compressed row over to the window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/operation_report.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace tw {

// The fixed text colour of a row whose file was compressed (0x00BBGGRR).
inline constexpr std::uint32_t kRowCompressedColour = 0xFF0000;

struct CompressTarget {
    std::size_t row = 0;
    std::string path;
};

// A row whose file is now compressed, and the space it takes now.
struct CompressedRow {
    std::size_t row = 0;
    std::uint64_t sizeOnDisk = 0;
};

// The space a compressed file takes: whole clusters, at least one.
std::uint64_t CompressedSizeOnDisk(std::uint64_t compressedSize, std::uint64_t clusterSize);

// Compresses each target; files that cannot be opened or are compressed already are passed
// over. A read-only bit cleared for the work is always put back. The path in work is the
// progress's second line, each target one step; a cancel stops after the target in hand.
void CompressTargets(const std::vector<CompressTarget>& targets, IFileSystem& files,
                     IFileOperations& operations, IOperationReport<CompressedRow>& report);

}  // namespace tw
