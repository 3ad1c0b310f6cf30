/*
 * Normalizes folder paths and reduces a list of search folders so that no folder is searched
 * twice. A folder given again, or lying inside another given folder, is dropped, and what is kept
 * is each folder's text as given. The overload with a file system compares folders by resolved
 * path and file identity, so two names for one folder count as repeats.
 */
#include "search/search_folders.h"

#include "base/text_case.h"
#include "platform/file_system.h"

namespace tw {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == kPathSeparator;
}

}  // namespace

std::string WithTrailingSeparator(std::string folder) {
    if (folder.empty() || !IsSeparator(folder.back())) {
        folder.push_back(kPathSeparator);
    }
    return folder;
}

std::string WithoutTrailingSeparator(std::string path) {
    // Stops at one character, so a lone separator is kept.
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.pop_back();
    }
    return path;
}

bool PathStartsWith(std::string_view path, std::string_view prefix) {
    if (!kPathsIgnoreCase) {
        return path.substr(0, prefix.size()) == prefix;
    }
    // Where paths ignore case, both strings are upper-cased whole before the prefix is compared.
    const std::string upperPath = UpperCaseText(path);
    const std::string upperPrefix = UpperCaseText(prefix);
    return std::string_view(upperPath).substr(0, upperPrefix.size()) == upperPrefix;
}

namespace {

struct Candidate {
    std::string given;    // as given, ending in a separator
    std::string compare;  // the resolved path where known, ending in a separator
    FileIdentity identity;
};

std::vector<std::string> Reduce(const std::vector<Candidate>& candidates) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < candidates.size() && !covered; ++j) {
            if (i == j) {
                continue;
            }
            const Candidate& mine = candidates[i];
            const Candidate& other = candidates[j];
            // A repeat of one given earlier, under any name, or a folder inside another.
            const bool same = mine.identity.SameFileAs(other.identity) ||
                              (mine.compare.size() == other.compare.size() &&
                               PathStartsWith(mine.compare, other.compare));
            const bool inside = !same && PathStartsWith(mine.compare, other.compare);
            // A repeat is dropped only against an earlier one, so the earliest of a set of repeats
            // is the one that can stay. A folder inside another is dropped whichever comes first.
            // Given "D:\a", "D:\a\b" and "D:\a\", only "D:\a\" is kept.
            covered = inside || (same && j < i);
        }
        if (!covered) {
            kept.push_back(candidates[i].given);
        }
    }
    return kept;
}

}  // namespace

std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders) {
    std::vector<Candidate> candidates;
    for (const auto& folder : folders) {
        if (!folder.empty()) {
            const std::string given = WithTrailingSeparator(folder);
            candidates.push_back({given, given, {}});
        }
    }
    return Reduce(candidates);
}

std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders,
                                             IFileSystem& fileSystem) {
    std::vector<Candidate> candidates;
    for (const auto& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        Candidate candidate;
        candidate.given = WithTrailingSeparator(folder);
        candidate.compare = candidate.given;
        FolderKey key;
        // If resolution fails, or gives no final path, the given text is compared instead.
        if (fileSystem.ResolveFolder(candidate.given, key)) {
            candidate.identity = key.identity;
            if (!key.finalPath.empty()) {
                candidate.compare = WithTrailingSeparator(key.finalPath);
            }
        }
        candidates.push_back(std::move(candidate));
    }
    return Reduce(candidates);
}

}  // namespace tw
