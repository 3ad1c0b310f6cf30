#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "search/content_compare.h"
#include "search/duplicates.h"
#include "search/exclusion.h"
#include "search/search_texts.h"

namespace tw {

void FindDuplicateFiles(FileRecordList& records, const DuplicateCriteria& criteria,
                        PassContext& context) {
    context.progress.SetLine1(texts::kSearchIdentical);
    context.progress.SetBusy(false);
    context.progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));
    records.Sort(RecordOrder::kSize);

    const auto low = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtLeast, criteria.sizeUnit)));
    const auto high = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtMost, criteria.sizeUnit)));
    const bool useLow = criteria.useSizeAtLeast && criteria.sizeAtLeast > 0;

    CContentComparer comparer(context.fileSystem, &context.progress);
    std::vector<bool> taken(records.Count(), false);
    bool highlighted = false;
    for (std::size_t first = 0; first < records.Count() && !context.Cancelled();) {
        const std::uint64_t size = records[first].size;
        std::size_t last = first;
        while (last < records.Count() && records[last].size == size) {
            ++last;
        }
        if (criteria.useSizeAtMost && size > high) {
            break;  // every later record is larger
        }
        std::vector<std::size_t> candidates;
        if (size > 0 && (!useLow || size >= low)) {
            for (std::size_t i = first; i < last; ++i) {
                const FileRecord& record = records[i];
                if (!record.IsFolder() && !record.contentNotLocal &&
                    !IsExcluded(criteria.excludeDirs, record.path)) {
                    candidates.push_back(i);
                }
            }
        }
        if (candidates.size() >= 2) {
            std::vector<std::string> paths;
            for (std::size_t i : candidates) {
                paths.push_back(records[i].path);
            }
            auto sets = comparer.Partition(paths, size, SameFile::kDrop);
            std::stable_sort(sets.begin(), sets.end(),
                             [](const ContentClass& a, const ContentClass& b) {
                                 return a.headChecksum < b.headChecksum;
                             });
            std::set<std::uint32_t> usedKeys;
            for (const auto& set : sets) {
                std::uint32_t key = set.headChecksum;
                while (key == 0 || usedKeys.count(key) != 0) {
                    ++key;  // sets with equal heads but different tails get distinct keys
                }
                usedKeys.insert(key);
                highlighted = !highlighted;
                for (std::size_t member : set.members) {
                    FileRecord& record = records[candidates[member]];
                    record.checksum = key;
                    taken[candidates[member]] = true;
                    context.rows.Add(record, ResultListKind::kDuplicates, key, highlighted);
                }
            }
        }
        context.progress.Advance(static_cast<std::uint32_t>(last - first));
        first = last;
    }
    records.RemoveFlagged(taken);
}

}  // namespace tw
