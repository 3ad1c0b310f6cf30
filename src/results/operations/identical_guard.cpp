/*
 * Guards deletions and moves in the identical-files list. SetsOf cuts the rows into runs of
 * neighbours with equal group key and size, and TakesEveryCopy looks for a run that is wholly
 * checked. CheckStaleRows reads each member of a run that has checked rows once with
 * StillAsListed. It then confirms each checked row against a reference copy, byte for byte
 * (SameContent) or tree for tree (SameTree). Both comparisons treat one object reached under two
 * paths as no copy.
 */
#include "results/operations/identical_guard.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "search/folder_manifest.h"

namespace tw {
namespace {

// [begin, end) of the set that holds `index`.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// i runs one past the end so the last run gets closed. Group keys 7,7,9 with equal sizes give
// [0,2) and [2,3); no rows give no runs.
std::vector<Run> SetsOf(const std::vector<ListedCopy>& rows) {
    std::vector<Run> runs;
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        if (i == rows.size() || rows[i].groupKey != rows[begin].groupKey ||
            rows[i].size != rows[begin].size) {
            if (i > begin)
                runs.push_back({begin, i});
            begin = i;
        }
    }
    return runs;
}

// A row is still as listed only when its path exists, is no reparse point and keeps its
// file-or-folder kind. A file must also keep its listed size and date.
bool StillAsListed(const ListedCopy& copy, IFileSystem& files,
                   const std::function<PackedDate(FileTime)>& localDate) {
    DirEntry info;
    if (!files.GetInfo(copy.path, info))
        return false;
    if (info.attributes & kAttrReparsePoint)
        return false;
    if (copy.folder)
        return (info.attributes & kAttrDirectory) != 0;
    if (info.attributes & kAttrDirectory)
        return false;
    // A row added without its date (0) is judged by size and content alone.
    return info.size == copy.size &&
           (copy.changed == 0 || localDate(info.times.lastWrite) == copy.changed);
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return folder;
}

}  // namespace

bool SameTree(IFileSystem& files, const std::string& first, const std::string& second) {
    const std::string a = WithSeparator(first);
    const std::string b = WithSeparator(second);
    FolderKey keyA, keyB;
    // A shared identity or an equal final path counts as one folder. If either folder cannot be
    // resolved, the check moves on to the manifests.
    if (files.ResolveFolder(a, keyA) && files.ResolveFolder(b, keyB) &&
        (keyA.identity.SameFileAs(keyB.identity) || keyA.finalPath == keyB.finalPath))
        return false;  // one folder under two names is no copy of itself
    const auto treeA = BuildManifest(files, a);
    if (!treeA)
        return false;
    // The manifests are compared whole first, so file bytes are only read once names and kinds
    // agree.
    const auto treeB = BuildManifest(files, b);
    if (!treeB || *treeA != *treeB)
        return false;
    for (const ManifestEntry& entry : *treeA) {
        if (entry.kind == 'f' && !SameContent(files, a + entry.relative, b + entry.relative))
            return false;
    }
    return true;
}

bool TakesEveryCopy(const std::vector<ListedCopy>& rows) {
    for (const Run& run : SetsOf(rows)) {
        bool all = true;
        for (std::size_t i = run.begin; i < run.end && all; ++i)
            all = rows[i].checked;
        if (all)
            return true;
    }
    return false;
}

bool SameContent(IFileSystem& files, const std::string& first, const std::string& second) {
    std::unique_ptr<IFileReader> a = files.OpenForRead(first, nullptr);
    std::unique_ptr<IFileReader> b = files.OpenForRead(second, nullptr);
    if (!a || !b)
        return false;
    if (a->Identity().SameFileAs(b->Identity()))
        return false;  // one file reached twice is no copy of itself
    // Reads both files in 64 KiB chunks. Unequal counts from one read, a negative count or
    // differing bytes give false; both reaching 0 together gives true.
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<char> left(kChunk), right(kChunk);
    for (;;) {
        const std::int64_t gotLeft = a->Read(left.data(), kChunk);
        const std::int64_t gotRight = b->Read(right.data(), kChunk);
        if (gotLeft < 0 || gotRight < 0 || gotLeft != gotRight)
            return false;
        if (gotLeft == 0)
            return true;
        if (!std::equal(left.begin(), left.begin() + gotLeft, right.begin()))
            return false;
    }
}

StaleCheck CheckStaleRows(const std::vector<ListedCopy>& rows, IFileSystem& files,
                          const std::function<PackedDate(FileTime)>& localDate) {
    StaleCheck check;
    for (const Run& run : SetsOf(rows)) {
        // The copies that stay come first as references; when the whole set goes, any other
        // member still as listed will do.
        std::vector<std::size_t> keepers, leavers;
        for (std::size_t i = run.begin; i < run.end; ++i)
            (rows[i].checked ? leavers : keepers).push_back(i);
        // A run with nothing checked needs no check.
        if (leavers.empty())
            continue;
        // Each member is read from disk once here, not once for every leaver that uses it as a
        // reference.
        std::vector<bool> asListed(run.end - run.begin);
        for (std::size_t i = run.begin; i < run.end; ++i)
            asListed[i - run.begin] = StillAsListed(rows[i], files, localDate);
        const bool wholeSet = keepers.empty();
        for (std::size_t leaver : leavers) {
            bool confirmed = false;
            // Example: a run of one checked row that is still as listed is taken without any
            // comparison.
            if (asListed[leaver - run.begin] && run.end - run.begin == 1) {
                confirmed = true;  // a set of one: nothing to compare with, the user was asked
            } else if (asListed[leaver - run.begin]) {
                // While keepers exist, only they serve as references. When the whole set is
                // checked, the other leavers serve instead, and the leaver itself is skipped.
                const std::vector<std::size_t>& references = wholeSet ? leavers : keepers;
                for (std::size_t reference : references) {
                    if (reference == leaver || !asListed[reference - run.begin])
                        continue;
                    const std::string& mine = rows[leaver].path;
                    const std::string& theirs = rows[reference].path;
                    if (rows[leaver].folder ? SameTree(files, mine, theirs)
                                            : SameContent(files, mine, theirs)) {
                        confirmed = true;
                        break;
                    }
                }
            }
            // A leaver that changed, or that matches no reference still as listed, is refused.
            if (confirmed)
                check.taken.push_back(leaver);
            else
                check.refused.push_back(rows[leaver].row);
        }
    }
    return check;
}

}  // namespace tw
