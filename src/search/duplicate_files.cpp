/*
 * Runs the duplicate-file pass over the list sorted by size. Each run of equal size yields its
 * candidates: files whose content is local, that are not excluded and that lie within the limits.
 * Runs with at least two candidates go to the head prefetcher. compareOldest pairs the
 * prefetcher's next group with the oldest submitted run, so both queues must stay in the same
 * order. Comparing a group gives each set of identical files a key, adds their rows and marks them
 * for removal.
 */
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "search/content_compare.h"
#include "search/duplicates.h"
#include "search/exclusion.h"
#include "search/head_prefetch.h"
#include "search/search_texts.h"

namespace tw {

void FindDuplicateFiles(FileRecordList& records, const DuplicateCriteria& criteria,
                        PassContext& context) {
    context.progress.SetLine1(texts::kSearchIdentical);
    context.progress.SetBusy(false);
    context.progress.SetRange(0, static_cast<std::uint32_t>(records.Count()));
    records.Sort(RecordOrder::kSize);

    // Negative limits are clamped to 0 before the conversion to unsigned; for example 2 in unit 1
    // gives 2048 bytes.
    const auto low = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtLeast, criteria.sizeUnit)));
    const auto high = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtMost, criteria.sizeUnit)));
    // A lower limit of 0 filters nothing, so it counts as off even when its box is set.
    const bool useLow = criteria.useSizeAtLeast && criteria.sizeAtLeast > 0;

    CContentComparer comparer(context.fileSystem, &context.progress);
    CHeadPrefetcher prefetcher(context.fileSystem, &context.progress);
    const CExclusionList excluded(criteria.excludeDirs);
    std::vector<bool> taken(records.Count(), false);
    bool highlighted = false;

    // Size groups whose heads are being read ahead, oldest first: the record indices of their
    // candidates, and the records the progress moves on by once the group is compared.
    struct Submitted {
        std::vector<std::size_t> candidates;
        std::size_t records = 0;
    };
    std::deque<Submitted> submitted;
    const auto compareOldest = [&] {
        // The entry is moved out before pop_front, so `candidates` refers to this local copy and
        // stays valid.
        const Submitted oldest = std::move(submitted.front());
        const std::vector<std::size_t>& candidates = oldest.candidates;
        submitted.pop_front();
        auto group = prefetcher.TakeNext();
        auto sets = comparer.Partition(*group, SameFile::kDrop);
        std::stable_sort(sets.begin(), sets.end(),
                         [](const ContentClass& a, const ContentClass& b) {
                             return a.headChecksum < b.headChecksum;
                         });
        std::set<std::uint32_t> usedKeys;
        for (const auto& set : sets) {
            std::uint32_t key = set.headChecksum;
            // Key 0 means no group, so it is skipped as well. For example, two sets that both have
            // head 7 get keys 7 and 8, and a later set with head 8 then gets 9. usedKeys covers
            // only this size, so other sizes may reuse a key.
            while (key == 0 || usedKeys.count(key) != 0) {
                ++key;  // sets with equal heads but different tails get distinct keys
            }
            usedKeys.insert(key);
            highlighted = !highlighted;
            for (std::size_t member : set.members) {
                // Partition gives members as positions in the files vector, which was built in
                // candidate order, so candidates maps them back to record indices.
                records.At(candidates[member]).checksum = key;
                taken[candidates[member]] = true;
                context.rows.Add(records.RecordAt(candidates[member]), ResultListKind::kDuplicates,
                                 key, highlighted);
            }
        }
        // Progress moves on by the whole run plus any runs folded into it, not just by the files
        // compared.
        context.progress.Advance(static_cast<std::uint32_t>(oldest.records));
    };

    for (std::size_t first = 0; first < records.Count() && !context.Cancelled();) {
        const std::uint64_t size = records.At(first).size;
        std::size_t last = first;
        while (last < records.Count() && records.At(last).size == size) {
            ++last;
        }
        if (criteria.useSizeAtMost && size > high) {
            break;  // every later record is larger
        }
        std::vector<std::size_t> candidates;
        if (size > 0 && (!useLow || size >= low)) {
            for (std::size_t i = first; i < last; ++i) {
                const CompactRecord& record = records.At(i);
                if (!record.IsFolder() && !record.Has(CompactRecord::kContentNotLocal) &&
                    !excluded.Covers(records, i)) {
                    candidates.push_back(i);
                }
            }
        }
        if (candidates.size() >= 2) {
            std::vector<ContentCandidate> files;
            files.reserve(candidates.size());
            for (std::size_t i : candidates) {
                files.push_back(ContentCandidate{records.PathOf(i), records.IdentityOf(i)});
            }
            prefetcher.Submit(std::move(files), size);
            submitted.push_back(Submitted{std::move(candidates), last - first});
            // Keeps fewer than kMaxWaiting groups waiting by comparing the oldest ones first.
            while (submitted.size() >= CHeadPrefetcher::kMaxWaiting && !context.Cancelled()) {
                compareOldest();
            }
        } else if (!submitted.empty()) {
            // A run with no pair adds its records to the newest waiting group, so progress still
            // moves forward in list order once that group is compared.
            submitted.back().records += last - first;
        } else {
            context.progress.Advance(static_cast<std::uint32_t>(last - first));
        }
        first = last;
    }
    // After a cancel, the groups still waiting are not compared, and their files stay in the list.
    while (!submitted.empty() && !context.Cancelled()) {
        compareOldest();
    }
    records.RemoveFlagged(taken);
}

}  // namespace tw
