/*
 * Builds and takes apart backslash-separated folder paths. FolderRootLength decides where a drive
 * or share root ends, and FolderLevelPrefixes uses it to list the folders that must exist on the
 * way down.
 */
#include "search_setup/folder_paths.h"

namespace tw {

std::string JoinFolderPath(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) {
        path += name;
        path += '\\';
    }
    return path;
}

std::vector<std::string> SplitFolderPath(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty())
        return parts;
    if (path.back() == '\\')
        path.remove_suffix(1);
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('\\', start);
        // With npos as the count, substr takes the rest. "\\server\share" splits into {"", "",
        // "server", "share"}, because the two leading backslashes give empty levels.
        parts.emplace_back(path.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string WithTrailingBackslash(std::string path) {
    // An empty path becomes a lone backslash.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

size_t FolderRootLength(std::string_view path) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && path[2] == '\\')
        return 3;
    if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
        // "\\server\share\": both names must be there and not empty.
        const size_t serverEnd = path.find('\\', 2);
        if (serverEnd == std::string_view::npos || serverEnd == 2)
            return 0;
        // Example: "\\srv\sh\x" has serverEnd 5 and shareEnd 8, which gives 9. Without the
        // backslash after the share name the result is 0.
        const size_t shareEnd = path.find('\\', serverEnd + 1);
        if (shareEnd == std::string_view::npos || shareEnd == serverEnd + 1)
            return 0;
        return shareEnd + 1;
    }
    return 0;
}

std::vector<std::string> FolderLevelPrefixes(std::string_view path) {
    std::vector<std::string> prefixes;
    const size_t root = FolderRootLength(path);
    if (root == 0)
        return prefixes;
    // Comparing with the previous character skips doubled backslashes, and also one right after
    // the root, so no prefix is added twice. "C:\A\B" gives "C:\A" here and its last level below.
    for (size_t i = root; i < path.size(); ++i)
        if (path[i] == '\\' && path[i - 1] != '\\')
            prefixes.emplace_back(path.substr(0, i));
    if (path.back() != '\\' && path.size() > root)
        prefixes.emplace_back(path);
    return prefixes;
}

}  // namespace tw
