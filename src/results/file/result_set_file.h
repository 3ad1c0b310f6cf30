#pragma once
// Saving and loading the results file as the worker threads of the save and load commands use
// them. The save asks the caller for rows page by page, leaves out rows whose file is gone,
// reports every row through the progress and stops when cancelled; the file changes only when
// the whole save succeeded. The load streams the file twice with bounded memory: a first pass
// checks all of it without keeping anything, a second keeps the rows. So a file that is damaged
// anywhere, however big, is refused before any row is held, and the pages are refilled only
// from a file known to be whole.
#include "base/operation_progress.h"
#include "results/file/results_file_status.h"
#include "results/file/saved_row.h"
#include "platform/file_system.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

// One page's rows, read by index so the page need not copy them. The save takes the pages in
// the order of kSavedListOrder.
struct ResultListSource {
    std::size_t rowCount = 0;
    std::function<SavedRow(std::size_t index)> rowAt;
    std::string caption;  // the progress's first line while the list is written
};

// Ok, Cancelled, CannotCreate or WriteFailed. Only Ok touches the file at `path`. With `files`,
// rows whose file no longer exists are left out. Each list sets the progress's range, each row
// is one step, and the cancel flag is read after every row and every list. Exceptions from the
// row sources (say, out of memory) end the save as WriteFailed.
ResultsFileStatus SaveResultSet(const std::string& path,
                                const std::array<ResultListSource, kSavedListCount>& lists,
                                OperationProgress& progress, IFileSystem* files = nullptr);

// The two passes of a load, for the progress window.
enum class ResultSetLoadPass { kChecking, kReading };

// What the load tells its caller; every member may be left empty.
struct ResultSetLoadHooks {
    // A pass begins over a file of `fileSize` bytes (0 when the size is not known).
    std::function<void(ResultSetLoadPass pass, std::uint64_t fileSize)> passStarted;
    // Bytes of the file dealt with so far in this pass; called as the pass goes on.
    std::function<void(std::uint64_t bytesDone)> progressed;
    std::function<bool()> cancelRequested;  // asked as often as progressed
};

// Ok, Cancelled, CannotOpen, EarlierVersion, LaterVersion or Damaged; `out` changes only on Ok.
// A file that is not a results file is refused from its first bytes, without reading it whole.
ResultsFileStatus LoadResultSet(IFileSystem& fileSystem, const std::string& path,
                                SavedResultSet& out, const ResultSetLoadHooks& hooks = {});
// The same on the system's file system.
ResultsFileStatus LoadResultSet(const std::string& path, SavedResultSet& out,
                                const ResultSetLoadHooks& hooks = {});

}  // namespace tw
