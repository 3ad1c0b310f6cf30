/*
 * Runs the date pass. The window is either an explicit range or a count of days or months back
 * from now, and every record whose chosen time falls inside it is reported. The list is sorted by
 * that time first, so the scan can skip records before the window and stop at its end; the records
 * taken are removed from the list afterwards.
 */
#include <ctime>
#include <vector>

#include "search/exclusion.h"
#include "search/filters.h"
#include "search/search_texts.h"

namespace tw {

std::int64_t FileTimeToUnix(FileTime time) {
    // A FileTime of 116444736000000000 gives 0, and each further 10000000 adds one second; the
    // remainder of the division is dropped.
    return static_cast<std::int64_t>(time / 10000000ULL) - 11644473600LL;
}

FileTime PickTime(const CompactRecord& record, std::int32_t timeKind) {
    switch (timeKind) {
        case kLastAccessTime:
            return record.lastAccess;
        case kLastWriteTime:
            return record.lastWrite;
        default:
            return record.creation;
    }
}

std::int64_t DateWindowStart(const DateCriteria& criteria, std::int64_t now) {
    const std::time_t current = static_cast<std::time_t>(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &current);
#else
    localtime_r(&current, &local);
#endif
    if (criteria.windowKind == kLastDays) {
        // mktime normalizes out-of-range fields, so day 5 minus 10 days becomes the 26th when the
        // month before has 31 days, and a month below 0 moves back into the previous year.
        local.tm_mday -= criteria.days;
    } else {
        local.tm_mon -= criteria.months;
    }
    local.tm_hour = 1;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime work out whether daylight saving applies on the new date, instead of keeping
    // the flag of today's date.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

void FindByDate(FileRecordList& records, const DateCriteria& criteria, std::int64_t now,
                PassContext& context) {
    context.progress.SetLine1(texts::kSearchByDate);
    context.progress.SetBusy(false);
    context.progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));

    switch (criteria.timeKind) {
        case kLastAccessTime:
            records.Sort(RecordOrder::kLastAccess);
            break;
        case kLastWriteTime:
            records.Sort(RecordOrder::kLastWrite);
            break;
        default:
            records.Sort(RecordOrder::kCreation);
            break;
    }
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool bounded = false;
    if (criteria.windowKind == kExplicitRange) {
        from = criteria.from;
        to = criteria.to;
        bounded = true;
    } else {
        from = DateWindowStart(criteria, now);
    }

    const CExclusionList excluded(criteria.excludeDirs);
    std::vector<bool> taken(records.Count(), false);
    for (std::size_t i = 0; i < records.Count() && !context.Cancelled(); ++i) {
        const std::int64_t time = FileTimeToUnix(PickTime(records.At(i), criteria.timeKind));
        if (time < from) {
            if (bounded) {
                context.progress.Advance();
            }
            continue;
        }
        // Only an explicit range has an upper end; the break relies on the list being ordered by
        // the same time that is tested here.
        if (bounded && time >= to) {
            break;
        }
        // The record is marked before the exclusion test, so an excluded record inside the window
        // is not shown but still leaves the list.
        taken[i] = true;
        if (!excluded.Covers(records, i)) {
            context.rows.Add(records.RecordAt(i), ResultListKind::kDate);
        }
        context.progress.Advance();
    }
    // Removal waits until the loop ends, because the loop reads records by index.
    records.RemoveFlagged(taken);
    context.progress.SetPosition(context.progress.Upper());
}

}  // namespace tw
