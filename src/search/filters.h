#pragma once
// The selecting passes of the main search. Each reports what it selects to its result list and
// takes it out of the shared record list, so a later pass never reports it again.
#include <cstdint>

#include "search/criteria.h"
#include "search/file_record_list.h"
#include "search/pass_context.h"

namespace tw {

// Files and folders whose name matches an active pattern (without regard to case). Every record
// is examined. Matches inside an excluded folder are taken out but not reported.
void FindByMask(FileRecordList& records, const MaskCriteria& criteria, PassContext& context);

// Empty files, files within the size limits, then empty folders.
void FindBySize(FileRecordList& records, const SizeCriteria& criteria, PassContext& context);

// The topmost folder of every subtree that holds nothing but folders that hold nothing either.
void FindEmptyFolders(FileRecordList& records, PassContext& context);

// The start of the date window for the "last months" and "last days" kinds: today, local time,
// with the month or day number reduced, at 01:00:00 (out-of-range days roll over). Seconds
// since 1970.
std::int64_t DateWindowStart(const DateCriteria& criteria, std::int64_t now);

// Seconds since 1970 of a file time.
std::int64_t FileTimeToUnix(FileTime time);
FileTime PickTime(const CompactRecord& record, std::int32_t timeKind);

// Files and folders whose chosen time lies in the window, `now` being the current time.
void FindByDate(FileRecordList& records, const DateCriteria& criteria, std::int64_t now,
                PassContext& context);

}  // namespace tw
