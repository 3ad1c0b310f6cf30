#pragma once
// The filters of the find page: each deletes the records that do not qualify.
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "search/criteria.h"
#include "search/file_record_list.h"
#include "base/operation_progress.h"

namespace tw {

// Keeps the records whose name matches one of the ";"-separated patterns (without regard to
// case); every record is examined. No patterns: nothing changes.
void FilterByName(FileRecordList& records, const std::string& nameMask,
                  OperationProgress& progress);

// Keeps the files within the size limits of `criteria`; folders go.
void FilterBySize(FileRecordList& records, const FindCriteria& criteria,
                  OperationProgress& progress);

// Keeps the records whose chosen time is in the window: the last months or days (from 01:00 of
// that day), or from `from` up to and including `to`.
void FilterByDate(FileRecordList& records, const FindCriteria& criteria, std::int64_t now,
                  OperationProgress& progress);

// Keeps the files whose whole contents equal those of `reference`, never the reference itself
// nor another name of the same file. When the reference cannot be read nothing changes.
void FilterDuplicatesOf(FileRecordList& records, const std::string& reference,
                        IFileSystem& fileSystem, OperationProgress& progress);

}  // namespace tw
