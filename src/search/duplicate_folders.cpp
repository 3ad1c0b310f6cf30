#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/text_case.h"
#include "search/content_compare.h"
#include "search/duplicates.h"
#include "search/exclusion.h"
#include "search/search_folders.h"
#include "search/search_texts.h"

namespace tw {
namespace {

// Everything below a folder: relative name, kind and length, in name order.
struct ManifestEntry {
    std::string relative;
    char kind = 'f';  // 'f' file, 'd' folder, 'l' link or other non-file
    std::uint64_t size = 0;
    auto operator<=>(const ManifestEntry&) const = default;
};
using Manifest = std::vector<ManifestEntry>;

// Nothing when some part cannot be listed or holds content that is not local: such a folder
// cannot be shown to equal another.
std::optional<Manifest> BuildManifest(IFileSystem& fileSystem, const std::string& folder) {
    Manifest manifest;
    std::vector<std::string> pending{""};
    bool usable = true;
    while (!pending.empty() && usable) {
        const std::string relative = std::move(pending.back());
        pending.pop_back();
        const int error = fileSystem.List(folder + relative, "*.*", [&](const DirEntry& entry) {
            ManifestEntry item;
            item.relative = relative + entry.name;
            if (entry.attributes & kAttrReparsePoint) {
                item.kind = 'l';
            } else if (entry.attributes & kAttrDirectory) {
                item.kind = 'd';
                pending.push_back(item.relative + kPathSeparator);
            } else {
                if (entry.attributes & kAttrContentNotLocal) {
                    usable = false;
                    return false;
                }
                item.size = entry.size;
            }
            manifest.push_back(std::move(item));
            return true;
        });
        usable = usable && error == 0;
    }
    if (!usable) {
        return std::nullopt;
    }
    std::sort(manifest.begin(), manifest.end());
    return manifest;
}

struct FolderSet {
    std::uint64_t size = 0;
    std::vector<std::size_t> members;  // record indices
};

}  // namespace

void FindDuplicateFolders(FileRecordList& records, const DuplicateCriteria& criteria,
                          PassContext& context) {
    context.progress.SetLine1(texts::kSearchIdenticalFolders);
    context.progress.SetBusy(true);

    const auto low = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtLeast, criteria.sizeUnit)));
    const auto high = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, LimitInBytes(criteria.sizeAtMost, criteria.sizeUnit)));
    const bool useLow = criteria.useSizeAtLeast && criteria.sizeAtLeast > 0;

    std::vector<std::size_t> folders;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const FileRecord& record = records[i];
        if (record.IsFolder() && record.size > 0 && (!useLow || record.size >= low) &&
            (!criteria.useSizeAtMost || record.size <= high) &&
            !IsExcluded(criteria.excludeDirs, record.path)) {
            folders.push_back(i);
        }
    }
    // Largest first, so an enclosing pair is found before the pairs inside it.
    std::stable_sort(folders.begin(), folders.end(), [&](std::size_t a, std::size_t b) {
        return records[a].size > records[b].size;
    });

    const auto key = [](const std::string& path) {
        return WithTrailingSeparator(kPathsIgnoreCase ? UpperCaseText(path) : path);
    };
    std::vector<std::string> reportedFolders;
    const auto covered = [&](std::size_t index) {
        const std::string k = key(records[index].path);
        return std::any_of(reportedFolders.begin(), reportedFolders.end(),
                           [&](const std::string& r) { return k.compare(0, r.size(), r) == 0; });
    };

    CContentComparer comparer(context.fileSystem, &context.progress);
    std::uint32_t nextKey = 1;
    bool highlighted = false;
    for (std::size_t first = 0; first < folders.size() && !context.Cancelled();) {
        const std::uint64_t size = records[folders[first]].size;
        std::size_t last = first;
        while (last < folders.size() && records[folders[last]].size == size) {
            ++last;
        }
        const std::vector<std::size_t> group(folders.begin() + static_cast<std::ptrdiff_t>(first),
                                             folders.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
        if (group.size() < 2 || std::all_of(group.begin(), group.end(), covered)) {
            continue;
        }

        // Folders with the same names and lengths below them, then equal contents file by file.
        std::vector<std::pair<Manifest, std::size_t>> listed;
        for (std::size_t index : group) {
            if (auto manifest =
                    BuildManifest(context.fileSystem, WithTrailingSeparator(records[index].path))) {
                listed.emplace_back(std::move(*manifest), index);
            }
        }
        std::stable_sort(listed.begin(), listed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<FolderSet> sets;
        for (std::size_t a = 0; a < listed.size();) {
            std::size_t b = a;
            while (b < listed.size() && listed[b].first == listed[a].first) {
                ++b;
            }
            if (b - a >= 2) {
                const Manifest& manifest = listed[a].first;
                std::vector<std::vector<std::size_t>> classes(1);
                for (std::size_t m = a; m < b; ++m) {
                    classes[0].push_back(listed[m].second);
                }
                for (const auto& entry : manifest) {
                    if (entry.kind != 'f' || entry.size == 0 || classes.empty()) {
                        continue;
                    }
                    std::vector<std::vector<std::size_t>> refined;
                    for (const auto& members : classes) {
                        std::vector<std::string> paths;
                        for (std::size_t index : members) {
                            paths.push_back(WithTrailingSeparator(records[index].path) +
                                            entry.relative);
                        }
                        for (const auto& split :
                             comparer.Partition(paths, entry.size, SameFile::kJoinItsClass)) {
                            std::vector<std::size_t> kept;
                            for (std::size_t member : split.members) {
                                kept.push_back(members[member]);
                            }
                            refined.push_back(std::move(kept));
                        }
                    }
                    classes = std::move(refined);
                }
                for (auto& members : classes) {
                    std::sort(members.begin(), members.end());
                    sets.push_back(FolderSet{size, std::move(members)});
                }
            }
            a = b;
        }
        // Outer folders first within one size too.
        std::stable_sort(sets.begin(), sets.end(), [&](const FolderSet& x, const FolderSet& y) {
            return records[x.members.front()].path.size() < records[y.members.front()].path.size();
        });
        for (const auto& set : sets) {
            // Keep the folders not yet inside a reported set, and one that is, as the original.
            std::vector<std::size_t> shown;
            std::optional<std::size_t> insideReported;
            for (std::size_t index : set.members) {
                if (!covered(index)) {
                    shown.push_back(index);
                } else if (!insideReported) {
                    insideReported = index;
                }
            }
            if (shown.empty() || shown.size() + (insideReported ? 1 : 0) < 2) {
                continue;
            }
            if (insideReported) {
                shown.insert(shown.begin(), *insideReported);
            }
            highlighted = !highlighted;
            const std::uint32_t groupKey = nextKey++;
            for (std::size_t index : shown) {
                records[index].checksum = groupKey;
                context.rows.Add(records[index], ResultListKind::kDuplicates, groupKey,
                                 highlighted);
                reportedFolders.push_back(key(records[index].path));
            }
        }
    }
}

}  // namespace tw
