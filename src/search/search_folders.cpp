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
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.pop_back();
    }
    return path;
}

bool PathStartsWith(std::string_view path, std::string_view prefix) {
    if (!kPathsIgnoreCase) {
        return path.substr(0, prefix.size()) == prefix;
    }
    const std::string upperPath = UpperCaseText(path);
    const std::string upperPrefix = UpperCaseText(prefix);
    return std::string_view(upperPath).substr(0, upperPrefix.size()) == upperPrefix;
}

std::vector<std::string> ReduceSearchFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> candidates;
    for (const auto& folder : folders) {
        if (!folder.empty()) {
            candidates.push_back(WithTrailingSeparator(folder));
        }
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < candidates.size() && !covered; ++j) {
            if (i == j || !PathStartsWith(candidates[i], candidates[j])) {
                continue;
            }
            // Inside another folder, or a repeat of one given earlier.
            const bool same = candidates[i].size() == candidates[j].size();
            covered = !same || j < i;
        }
        if (!covered) {
            kept.push_back(candidates[i]);
        }
    }
    return kept;
}

}  // namespace tw
