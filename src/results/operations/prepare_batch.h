#pragma once
// The first step of delete, copy, move and compress: which checked rows an operation takes,
// and which it cannot take (those rows turn red).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "results/checked_row.h"
#include "platform/file_system.h"

namespace tw {

// The text colour of a row that an operation could not take (0x00BBGGRR).
inline constexpr std::uint32_t kRowRefusedColour = 0x0000FF;

// The longest path (in UTF-16 units) the shell's file operation takes.
inline constexpr std::size_t kShellPathLimit = 259;

struct PreparedBatch {
    std::vector<std::string> sources;  // files first, then folders, each in row order
    std::vector<std::size_t> sourceRows;
    std::vector<std::size_t> refusedRows;  // these turn red
};

// Files are taken when their own status can be written back to them (read-only files are
// taken without trying); folders are taken unless they carry the system attribute; rows whose
// status cannot be read are passed over. With `shellPathLimit` nonzero, longer paths are
// refused: the shell would fail on them without saying which.
PreparedBatch PrepareBatch(const std::vector<CheckedRow>& rows, IFileSystem& files,
                           IFileOperations& operations, std::size_t shellPathLimit = 0);

// The length of a UTF-8 text in UTF-16 units.
std::size_t Utf16Length(const std::string& utf8);

}  // namespace tw
