/*
 * The size pass. It sorts all records by size, reports files by their size range, and removes what
 * it reported from the record list. Optionally it then finds empty folders. FindEmptyFolders moves
 * folders to the front in path order. It reports only the topmost folder of each empty subtree,
 * and removes every empty folder from the list.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text_case.h"
#include "search/filters.h"
#include "search/search_folders.h"
#include "search/search_texts.h"

namespace tw {

void FindBySize(FileRecordList& records, const SizeCriteria& criteria, PassContext& context) {
    context.progress.SetLine1(texts::kSearchBySize);
    context.progress.SetBusy(true);
    // Each loop below stops at the first record outside its range, so each one relies on this
    // order.
    records.Sort(RecordOrder::kSize);

    std::vector<bool> taken(records.Count(), false);
    const std::size_t count = records.Count();
    const auto report = [&](std::size_t i) {
        // `taken` keeps a file found by two loops from being reported twice. For example, an empty
        // file found by the first loop also passes a less-than limit. Folders are skipped, since
        // they are left for FindEmptyFolders.
        if (!taken[i] && !records.At(i).IsFolder()) {
            taken[i] = true;
            context.rows.Add(records.RecordAt(i), ResultListKind::kSize);
        }
    };

    if (criteria.findEmptyFiles) {
        for (std::size_t i = 0; i < count && records.At(i).size == 0 && !context.Cancelled(); ++i) {
            report(i);
        }
    }
    // A negative limit becomes 0, which keeps the cast to an unsigned value meaningful.
    const auto low = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.greaterThan, criteria.sizeUnit)));
    const auto high = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.lessThan, criteria.sizeUnit)));
    // With both limits, the reported sizes run from `low` inclusive to `high` exclusive. With
    // `low` 10 and `high` 20, sizes 10 through 19 are reported.
    if (criteria.useGreaterThan && criteria.useLessThan) {
        std::size_t i = 0;
        while (i < count && records.At(i).size < low) {
            ++i;
        }
        for (; i < count && records.At(i).size < high && !context.Cancelled(); ++i) {
            report(i);
        }
    } else if (criteria.useGreaterThan) {
        // With only a lower limit, the loop walks down from the largest size while sizes exceed
        // `low`.
        for (std::size_t i = count; i > 0 && records.At(i - 1).size > low && !context.Cancelled();
             --i) {
            report(i - 1);
        }
    } else if (criteria.useLessThan) {
        for (std::size_t i = 0; i < count && records.At(i).size < high && !context.Cancelled();
             ++i) {
            report(i);
        }
    }
    // This step runs after a cancel too, so whatever was reported still leaves the list.
    records.RemoveFlagged(taken);

    if (criteria.findEmptyDirs && !context.Cancelled()) {
        FindEmptyFolders(records, context);
    }
}

void FindEmptyFolders(FileRecordList& records, PassContext& context) {
    records.Sort(RecordOrder::kFoldersFirst);
    std::size_t folders = 0;
    while (folders < records.Count() && records.At(folders).IsFolder()) {
        ++folders;
    }
    if (folders == 0) {
        return;
    }
    // Only the leading block of folders is put in path order.
    records.Sort(RecordOrder::kPath, 0, folders - 1);

    const auto key = [](std::string_view path) {
        return kPathsIgnoreCase ? UpperCaseText(path) : std::string(path);
    };
    // Reported folders, to keep everything below one of them out: only the topmost folder of an
    // empty subtree is listed.
    std::set<std::string> reported;
    const auto insideReported = [&](const std::string& path) {
        const std::string k = key(path);
        // Each leading part of the path that ends just before a separator is looked up in
        // `reported`. For "C:\a\b", the parts "C:" and "C:\a" are checked. This catches only
        // folders whose ancestor was reported earlier in this loop.
        for (std::size_t at = k.find_first_of("\\/"); at != std::string::npos;
             at = k.find_first_of("\\/", at + 1)) {
            if (reported.count(k.substr(0, at)) != 0) {
                return true;
            }
        }
        return false;
    };
    std::vector<bool> taken(records.Count(), false);
    for (std::size_t i = 0; i < folders && !context.Cancelled(); ++i) {
        const CompactRecord& folder = records.At(i);
        // A folder that totals 0 bytes but holds any file, link or entry the walk left out is
        // not empty: deleting it would take those along.
        if (folder.size != 0 || folder.Has(CompactRecord::kNotEmpty)) {
            continue;
        }
        // Every empty folder is taken out of the list, including those not reported because they
        // lie inside a reported one.
        taken[i] = true;
        const std::string path = records.PathOf(i);
        if (!insideReported(path)) {
            context.rows.Add(records.RecordAt(i), ResultListKind::kSize);
            // Keys are upper-cased where paths ignore case, so differently cased spellings of one
            // folder match.
            reported.insert(key(path));
        }
    }
    records.RemoveFlagged(taken);
}

}  // namespace tw
