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
#include "results/checked_row.h"

namespace tw {

// The fixed text colour of a row whose file was compressed (0x00BBGGRR).
inline constexpr std::uint32_t kRowCompressedColour = 0xFF0000;

// A row whose file is now compressed, and the space it takes now.
struct CompressedRow {
    std::size_t row = 0;
    std::uint64_t sizeOnDisk = 0;
};

// Compresses each target; files that cannot be opened or are compressed already are passed
// over. A read-only bit cleared for the work is always put back. The path in work is the
// progress's second line, each target one step; a cancel stops after the target in hand.
void CompressTargets(const std::vector<CheckedRow>& targets, IFileSystem& files,
                     IFileOperations& operations, IOperationReport<CompressedRow>& report);

}  // namespace tw
