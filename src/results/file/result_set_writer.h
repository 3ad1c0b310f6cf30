#pragma once
// Writes a results file list by list, for a save that runs on a worker thread: each block is
// gathered row by row and written when it ends, and the file replaces the previous one only on
// Commit. A writer destroyed before Commit (a cancelled or failed save) leaves the previous
// file exactly as it was.
#include "results/file/archive_writer.h"
#include "results/file/results_file_status.h"
#include "results/file/saved_row.h"
#include "platform/atomic_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {

class CResultSetWriter {
  public:
    explicit CResultSetWriter(std::string targetPath);

    // Creates the temporary file and writes the header: Ok or CannotCreate.
    ResultsFileStatus Open();

    // Lists come in file order (identical, size, mask, date); false for any other.
    bool BeginList(ResultListKind kind);
    // False when the row cannot be stored (a path too long for any length prefix).
    bool AddRow(const SavedRow& row);
    // Writes the block: its count is the number of rows added. Ok or WriteFailed.
    ResultsFileStatus EndList();

    // After all four lists: moves the file into place. Ok or WriteFailed.
    ResultsFileStatus Commit();

  private:
    CAtomicFileWriter file_;
    CArchiveWriter block_;
    std::uint32_t blockRows_ = 0;
    std::size_t listsWritten_ = 0;
    bool isOpen_ = false;
    bool inList_ = false;
};

}  // namespace tw
