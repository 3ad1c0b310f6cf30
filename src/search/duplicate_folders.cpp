/*
 * Runs the duplicate-folder pass, narrowing each run of equal-sized candidate folders in three
 * steps. Folders with equal manifests are grouped, each group is split by comparing every
 * non-empty file of its manifest, and the resulting sets go to a reporter. Candidates come largest
 * first and, within one size, sets with shorter paths come first, so the reporter has recorded an
 * outer set before it meets the folders inside it. Only the rows and the checksum fields change;
 * the list keeps all its records.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/text_case.h"
#include "search/content_compare.h"
#include "search/duplicates.h"
#include "search/exclusion.h"
#include "search/folder_manifest.h"
#include "search/search_folders.h"
#include "search/search_texts.h"

namespace tw {
namespace {

// Folders that might equal another: not empty, within the size limits, not excluded; largest
// first, so an enclosing pair is found before the pairs inside it.
std::vector<std::size_t> CandidateFolders(const FileRecordList& records,
                                          const DuplicateCriteria& criteria) {
    const auto low = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtLeast, criteria.sizeUnit)));
    const auto high = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtMost, criteria.sizeUnit)));
    const bool useLow = criteria.useSizeAtLeast && criteria.sizeAtLeast > 0;
    const CExclusionList excluded(criteria.excludeDirs);
    std::vector<std::size_t> folders;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const CompactRecord& record = records.At(i);
        if (record.IsFolder() && record.size > 0 && (!useLow || record.size >= low) &&
            (!criteria.useSizeAtMost || record.size <= high) && !excluded.Covers(records, i)) {
            folders.push_back(i);
        }
    }
    std::stable_sort(folders.begin(), folders.end(), [&](std::size_t a, std::size_t b) {
        return records.At(a).size > records.At(b).size;
    });
    return folders;
}

// Folders of one size with the same names and lengths below them.
struct ManifestGroup {
    Manifest manifest;
    std::vector<std::size_t> members;  // record indices
};

std::vector<ManifestGroup> GroupByManifest(IFileSystem& fileSystem, const FileRecordList& records,
                                           const std::vector<std::size_t>& folders) {
    std::vector<std::pair<Manifest, std::size_t>> listed;
    for (std::size_t index : folders) {
        // A folder whose manifest cannot be built drops out of the comparison.
        if (auto manifest =
                BuildManifest(fileSystem, WithTrailingSeparator(records.PathOf(index)))) {
            listed.emplace_back(std::move(*manifest), index);
        }
    }
    // Sorting brings equal manifests next to each other, so each run of equal ones becomes one
    // group.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ManifestGroup> groups;
    for (std::size_t a = 0; a < listed.size();) {
        std::size_t b = a;
        while (b < listed.size() && listed[b].first == listed[a].first) {
            ++b;
        }
        // A manifest that no other folder shares has nothing to match, so it is dropped.
        if (b - a >= 2) {
            ManifestGroup group{std::move(listed[a].first), {}};
            for (std::size_t m = a; m < b; ++m) {
                group.members.push_back(listed[m].second);
            }
            groups.push_back(std::move(group));
        }
        a = b;
    }
    return groups;
}

// Splits a manifest group, file by file, into classes of folders with identical contents.
std::vector<std::vector<std::size_t>> RefineByContent(CContentComparer& comparer,
                                                      const FileRecordList& records,
                                                      const ManifestGroup& group) {
    // Starts from one class that holds every member; each file entry may split a class into
    // smaller ones.
    std::vector<std::vector<std::size_t>> classes{group.members};
    for (const auto& entry : group.manifest) {
        // Folders and files of length 0 are matched by the manifest alone; once no class remains,
        // the remaining entries are skipped.
        if (entry.kind != 'f' || entry.size == 0 || classes.empty()) {
            continue;
        }
        std::vector<std::vector<std::size_t>> refined;
        for (const auto& members : classes) {
            std::vector<ContentCandidate> files;
            for (std::size_t index : members) {
                files.push_back(ContentCandidate{
                    WithTrailingSeparator(records.PathOf(index)) + entry.relative, {}});
            }
            for (const auto& split :
                 comparer.Partition(files, entry.size, SameFile::kJoinItsClass)) {
                std::vector<std::size_t> kept;
                for (std::size_t member : split.members) {
                    // split.members index into files, which was built from members in order, so
                    // members maps them back to record indices; a member that is in no returned
                    // split leaves the class.
                    kept.push_back(members[member]);
                }
                refined.push_back(std::move(kept));
            }
        }
        classes = std::move(refined);
    }
    for (auto& members : classes) {
        // Sorted by record index, so the front of each class is its lowest index, which the caller
        // uses to order sets by path length.
        std::sort(members.begin(), members.end());
    }
    return classes;
}

// Reports sets of identical folders, leaving out what lies inside a set already reported.
class CFolderSetReporter {
  public:
    CFolderSetReporter(FileRecordList& records, CRowSink& rows) : records_(records), rows_(rows) {}

    // True when the folder lies inside (or is) a folder already reported.
    bool Covered(std::size_t index) const {
        // Keys end in a separator, so a reported folder A covers its subfolders but not a sibling
        // named AB.
        const std::string k = Key(records_.PathOf(index));
        return std::any_of(reported_.begin(), reported_.end(),
                           [&](const std::string& r) { return k.compare(0, r.size(), r) == 0; });
    }

    // Shows the folders of `set` not yet inside a reported set, beside one that is as the
    // original, when at least two remain.
    void Report(const std::vector<std::size_t>& set) {
        std::vector<std::size_t> fresh;
        std::optional<std::size_t> insideReported;
        for (std::size_t index : set) {
            if (!Covered(index)) {
                fresh.push_back(index);
            } else if (!insideReported) {
                insideReported = index;
            }
        }
        // For example, a set of one covered folder and one fresh folder shows both; a set of a
        // single fresh folder, or of covered folders only, shows nothing.
        if (fresh.empty() || fresh.size() + (insideReported ? 1 : 0) < 2) {
            return;
        }
        std::vector<std::size_t> shown;
        // Only the first covered member is shown, and it is placed before the fresh ones, standing
        // for the folder already reported.
        if (insideReported) {
            shown.push_back(*insideReported);
        }
        shown.insert(shown.end(), fresh.begin(), fresh.end());
        highlighted_ = !highlighted_;
        // Keys count up from 1 for each pass, one per shown set, so 0 stays free as the value for
        // no group.
        const std::uint32_t groupKey = nextKey_++;
        for (std::size_t index : shown) {
            records_.At(index).checksum = groupKey;
            rows_.Add(records_.RecordAt(index), ResultListKind::kDuplicates, groupKey,
                      highlighted_);
            // Recording every shown path makes the folders inside it count as covered for later
            // sets.
            reported_.push_back(Key(records_.PathOf(index)));
        }
    }

  private:
    static std::string Key(const std::string& path) {
        // Paths are upper-cased only where kPathsIgnoreCase is set, so the prefix test in Covered
        // follows that setting.
        return WithTrailingSeparator(kPathsIgnoreCase ? UpperCaseText(path) : path);
    }

    FileRecordList& records_;
    CRowSink& rows_;
    std::vector<std::string> reported_;
    std::uint32_t nextKey_ = 1;
    bool highlighted_ = false;
};

}  // namespace

void FindDuplicateFolders(FileRecordList& records, const DuplicateCriteria& criteria,
                          PassContext& context) {
    context.progress.SetLine1(texts::kSearchIdenticalFolders);
    context.progress.SetBusy(true);

    const std::vector<std::size_t> folders = CandidateFolders(records, criteria);
    CContentComparer comparer(context.fileSystem, &context.progress);
    CFolderSetReporter reporter(records, context.rows);
    for (std::size_t first = 0; first < folders.size() && !context.Cancelled();) {
        const std::uint64_t size = records.At(folders[first]).size;
        std::size_t last = first;
        while (last < folders.size() && records.At(folders[last]).size == size) {
            ++last;
        }
        const std::vector<std::size_t> group(folders.begin() + static_cast<std::ptrdiff_t>(first),
                                             folders.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
        // A run is skipped when it has fewer than two folders or when every folder already lies
        // inside a reported set.
        if (group.size() < 2 || std::all_of(group.begin(), group.end(), [&](std::size_t index) {
                return reporter.Covered(index);
            })) {
            continue;
        }
        std::vector<std::vector<std::size_t>> sets;
        for (const auto& sameNames : GroupByManifest(context.fileSystem, records, group)) {
            for (auto& set : RefineByContent(comparer, records, sameNames)) {
                sets.push_back(std::move(set));
            }
        }
        // Outer folders first within one size too.
        std::stable_sort(sets.begin(), sets.end(), [&](const auto& x, const auto& y) {
            // Front is each set's lowest record index; a shorter path there means a folder nearer
            // the root, which is reported before the folders inside it.
            return records.PathOf(x.front()).size() < records.PathOf(y.front()).size();
        });
        for (const auto& set : sets) {
            reporter.Report(set);
        }
    }
}

}  // namespace tw
