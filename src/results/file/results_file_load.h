#pragma once
// Loading a results file for the result pages, on a worker thread. The whole file is checked
// first while it streams (the bar shows the bytes), so the pages change only when it is whole;
// then, list by list in file order, the saved rows whose files still exist are read again from
// the file system and each list is handed over as a whole.
#include <array>
#include <string>

#include "base/operation_report.h"
#include "platform/file_system.h"
#include "results/file/results_file_status.h"
#include "results/file/saved_row.h"
#include "search/found_row.h"

namespace tw {

struct LoadedList {
    ResultListKind kind = ResultListKind::kDuplicates;
    FoundRowBatch rows;
};

// Ok; or what the file was refused with, and nothing is handed over; or Cancelled, and the list
// in hand is handed over as far as it was read and no later list is read. Each list sets the
// progress's first line to its caption from `captions` (in the order of kSavedListOrder) and
// its range to its rows, each row one step.
ResultsFileStatus LoadResultLists(IFileSystem& files, const std::string& path,
                                  const std::array<std::string, kSavedListCount>& captions,
                                  IOperationReport<LoadedList>& report);

}  // namespace tw
