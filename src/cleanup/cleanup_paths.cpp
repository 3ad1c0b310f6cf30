/*
 * Decides whether the cleanup tools may empty a folder, comparing paths through one normalized
 * key. CleanupPathKey maps any spelling to that key. IsRefusedCleanupFolder trims the folder,
 * requires an absolute path, refuses roots and ".." parts, then tests its key against each
 * protected folder's key with IsSameOrAbove. Separator and letter-case handling follow
 * kPathSeparator and kPathsIgnoreCase.
 */
#include "cleanup/cleanup_paths.h"

#include <algorithm>
#include <cctype>

#include "base/text_case.h"
#include "platform/file_system.h"

namespace tw {

namespace {

bool IsSeparator(char c) {
    // On Windows both slash kinds separate; elsewhere only '/' does.
    return c == '/' || (kPathSeparator == '\\' && c == '\\');
}

bool IsDriveLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Windows spellings: "C:\..." and "\\server\share\...". Elsewhere: "/...".
bool IsAbsolute(std::string_view key) {
    if (kPathSeparator == '/')
        return !key.empty() && key[0] == '/';
    // Only "C:\..." qualifies, so "C:" alone or the drive-relative "C:foo" is not absolute.
    if (key.size() >= 3 && IsDriveLetter(key[0]) && key[1] == ':' && key[2] == '\\')
        return true;
    return key.size() >= 2 && key[0] == '\\' && key[1] == '\\';
}

// "C:", "\\server\share" or "/": a key with nothing below the root.
bool IsRoot(std::string_view key) {
    if (kPathSeparator == '/')
        return key.empty();  // "/" loses its only separator
    if (key.size() == 2 && key[1] == ':')
        return true;
    // For "\\srv\sh", the backslash at index 5 ends the server part and no backslash follows it,
    // so the key is a root. "\\srv\sh\x" has one more backslash and is not a root.
    if (key.size() > 2 && key[0] == '\\' && key[1] == '\\') {
        const auto server = key.find('\\', 2);
        return server == std::string_view::npos ||
               key.find('\\', server + 1) == std::string_view::npos;
    }
    return false;
}

// True when `outer` is `inner` or one of its ancestors.
bool IsSameOrAbove(std::string_view outer, std::string_view inner) {
    if (inner.size() < outer.size() || inner.compare(0, outer.size(), outer) != 0)
        return false;
    // The boundary check keeps "C:\TEMP" from counting as above "C:\TEMPORARY": the next character
    // of the inner key must be a separator, unless the outer key already ends in one.
    return inner.size() == outer.size() || inner[outer.size()] == kPathSeparator ||
           (!outer.empty() && outer.back() == kPathSeparator);
}

}  // namespace

std::string CleanupPathKey(std::string_view path) {
    std::string key(path);
    if (kPathSeparator == '\\') {
        std::replace(key.begin(), key.end(), '/', '\\');
        // "\\?\UNC\srv\sh" becomes "\\srv\sh" by dropping the 8-character prefix and restoring
        // "\\". "\\?\C:\x" and "\\.\C:\x" just lose their 4-character prefix.
        if (key.rfind("\\\\?\\UNC\\", 0) == 0) {
            key = "\\\\" + key.substr(8);
        } else if (key.rfind("\\\\?\\", 0) == 0 || key.rfind("\\\\.\\", 0) == 0) {
            key = key.substr(4);
        }
    }
    while (!key.empty() && IsSeparator(key.back()))
        key.pop_back();
    // Folding the case makes "c:\temp" and "C:\TEMP" give the same key where names ignore case.
    return kPathsIgnoreCase ? UpperCaseText(key) : key;
}

bool IsRefusedCleanupFolder(std::string_view folder, const ProtectedFolders& protectedFolders) {
    // Only trailing spaces are cut. A leading space stays and makes the path fail the absolute
    // test.
    const std::string trimmed(
        folder.begin(),
        std::find_if(folder.rbegin(), folder.rend(), [](char c) { return c != ' '; }).base());
    if (trimmed.empty())
        return true;
    std::string spelled = trimmed;
    // Slashes become backslashes before IsAbsolute runs, so "C:/Temp" counts as absolute.
    if (kPathSeparator == '\\')
        std::replace(spelled.begin(), spelled.end(), '/', '\\');
    if (!IsAbsolute(spelled))
        return true;
    const std::string key = CleanupPathKey(spelled);
    if (IsRoot(key))
        return true;
    // ".." could climb above a protected folder after the check.
    for (size_t at = key.find(".."); at != std::string::npos; at = key.find("..", at + 1)) {
        // Only a whole ".." part is refused: "C:\a..b" passes, while "C:\a\..\b" is refused.
        const bool startsPart = at == 0 || key[at - 1] == kPathSeparator;
        const bool endsPart = at + 2 == key.size() || key[at + 2] == kPathSeparator;
        if (startsPart && endsPart)
            return true;
    }
    return std::any_of(protectedFolders.folders.begin(), protectedFolders.folders.end(),
                       [&](const std::string& guarded) {
                           const std::string guardedKey = CleanupPathKey(guarded);
                           // A protected entry with an empty key is ignored. Refusal applies to
                           // the protected folder itself and to any ancestor of it. A folder below
                           // a protected one passes this test.
                           return !guardedKey.empty() && IsSameOrAbove(key, guardedKey);
                       });
}

}  // namespace tw
