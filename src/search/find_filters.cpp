/*
 * Narrows a walk's record list in place by one criterion per function: name patterns, size limits,
 * a window of the chosen file time, or contents equal to one reference file. Each sets the
 * progress text first. Most remove records with RemoveIf, while the duplicate filter marks the
 * records to keep and removes the rest with RemoveFlagged. The functions share no state.
 */
#include "search/find_filters.h"

#include <algorithm>
#include <vector>

#include "base/split_list.h"
#include "search/content_compare.h"
#include "search/filters.h"
#include "search/name_patterns.h"
#include "search/search_texts.h"

namespace tw {

void FilterByName(FileRecordList& records, const std::string& nameMask,
                  OperationProgress& progress) {
    progress.SetLine1(texts::kSearchByMask);
    // Empty items, as between two adjacent separators, are dropped; a mask of separators alone
    // gives no patterns and leaves the list untouched.
    std::vector<std::string> items;
    for (auto& item : SplitList(nameMask)) {
        if (!item.empty()) {
            items.push_back(std::move(item));
        }
    }
    const CNamePatterns patterns(items);
    if (patterns.Empty()) {
        return;
    }
    progress.SetBusy(false);
    progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));
    records.Sort(RecordOrder::kExtension);
    records.RemoveIf([&](std::size_t index) {
        progress.Advance();
        return !patterns.Matches(records.NameOf(index));
    });
}

void FilterBySize(FileRecordList& records, const FindCriteria& criteria,
                  OperationProgress& progress) {
    progress.SetLine1(texts::kSearchBySize);
    progress.SetBusy(true);
    records.Sort(RecordOrder::kSize);
    // Both limits are in bytes of the same unit. With both in use a file stays when low <= size <
    // high, so 100 and 200 keep 100 through 199; with only one in use, it stays when size > low or
    // size < high.
    const auto low = LimitInBytes(criteria.greaterThan, criteria.sizeUnit);
    const auto high = LimitInBytes(criteria.lessThan, criteria.sizeUnit);
    records.RemoveIf([&](std::size_t index) {
        const CompactRecord& record = records.At(index);
        // Folders go whatever the limits, even when neither limit is in use.
        if (record.IsFolder()) {
            return true;
        }
        const auto size = static_cast<std::int64_t>(record.size);
        if (criteria.useGreaterThan && criteria.useLessThan) {
            return size < low || size >= high;
        }
        if (criteria.useGreaterThan) {
            return size <= low;
        }
        if (criteria.useLessThan) {
            return size >= high;
        }
        return false;
    });
}

void FilterByDate(FileRecordList& records, const FindCriteria& criteria, std::int64_t now,
                  OperationProgress& progress) {
    progress.SetLine1(texts::kSearchByDate);
    progress.SetBusy(false);
    progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));
    std::int64_t from = criteria.from;
    std::int64_t to = criteria.to;
    bool bounded = criteria.range;
    // A last-days or last-months window takes its start from now and drops the upper bound.
    // Otherwise criteria.from always bounds from below, and criteria.to bounds from above only
    // when range is set.
    if (criteria.lastDays || criteria.lastMonths) {
        DateCriteria window;
        window.windowKind = criteria.lastDays ? kLastDays : kLastMonths;
        window.days = criteria.days;
        window.months = criteria.months;
        from = DateWindowStart(window, now);
        bounded = false;
    }
    records.RemoveIf([&](std::size_t index) {
        progress.Advance();
        const std::int64_t time = FileTimeToUnix(PickTime(records.At(index), criteria.timeKind));
        return time < from || (bounded && time > to);
    });
}

void FilterDuplicatesOf(FileRecordList& records, const std::string& reference,
                        IFileSystem& fileSystem, OperationProgress& progress) {
    progress.SetLine1(texts::kSearchBySize);
    progress.SetBusy(true);
    DirEntry info;
    // A folder, a link or a reference whose content is not local leaves the list unchanged.
    if (!fileSystem.GetInfo(reference, info) ||
        (info.attributes & (kAttrDirectory | kAttrReparsePoint | kAttrContentNotLocal))) {
        return;
    }
    // files[0] is the reference. Candidate k is files[k + 1], with its record index in
    // candidates[k], so a partition member m maps back to candidates[m - 1].
    std::vector<ContentCandidate> files{{reference, {}}};
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const CompactRecord& record = records.At(i);
        if (record.IsFolder() || record.Has(CompactRecord::kContentNotLocal) ||
            record.size != info.size) {
            continue;
        }
        std::string path = records.PathOf(i);
        if (path != reference) {
            files.push_back(ContentCandidate{std::move(path), records.IdentityOf(i)});
            candidates.push_back(i);
        }
    }
    // All records start as removed, so a zero-length reference, which is never compared, removes
    // them all.
    std::vector<bool> keep(records.Count(), false);
    if (info.size > 0) {
        CContentComparer comparer(fileSystem, &progress);
        for (const auto& set : comparer.Partition(files, info.size, SameFile::kDrop)) {
            if (set.members.front() != 0) {
                continue;  // copies of each other, not of the reference
            }
            for (std::size_t member : set.members) {
                if (member != 0) {
                    keep[candidates[member - 1]] = true;
                }
            }
        }
    }
    std::vector<bool> remove(records.Count());
    for (std::size_t i = 0; i < keep.size(); ++i) {
        remove[i] = !keep[i];
    }
    records.RemoveFlagged(remove);
}

}  // namespace tw
