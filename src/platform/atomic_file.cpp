/*
 * Writes whole files through CAtomicFileWriter and removes temporaries that writers left behind.
 * LeftoverTempOwner parses names of the form target.tw-PID-N.tmp; RemoveLeftoverTempFiles lists
 * the target's folder, collects the files whose process no longer runs, and deletes them once the
 * listing has ended.
 */
#include "platform/atomic_file.h"

#include <cstdint>
#include <vector>

#include "base/text_case.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/process_alive.h"

namespace tw {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    CAtomicFileWriter writer(path);
    // Stops at the first failing step; the writer's destructor then discards the temporary file
    // and the target stays as it was.
    if (const int error = writer.Open(); error != 0)
        return error;
    if (const int error = writer.Write(bytes); error != 0)
        return error;
    return writer.Commit();
}

std::optional<unsigned long> LeftoverTempOwner(std::string_view targetName, std::string_view name) {
    constexpr std::string_view kMiddle = ".tw-";
    constexpr std::string_view kEnd = ".tmp";
    // At least one character must remain for the PID and number: for the target "a.ini", a name
    // needs more than 5 + 4 + 4 = 13 characters.
    if (name.size() <= targetName.size() + kMiddle.size() + kEnd.size())
        return std::nullopt;
    const std::string_view target = name.substr(0, targetName.size());
    const bool sameTarget =
        kPathsIgnoreCase ? EqualsNoCase(target, targetName) : target == targetName;
    name.remove_prefix(targetName.size());
    if (!sameTarget || !name.starts_with(kMiddle) || !name.ends_with(kEnd))
        return std::nullopt;
    name.remove_prefix(kMiddle.size());
    name.remove_suffix(kEnd.size());
    const size_t dash = name.find('-');
    // Both parts must be non-empty digits, and the first dash splits them. Example:
    // "a.ini.tw-4321-7.tmp" leaves "4321-7", giving owner 4321; "12-3-4" fails because "3-4" is
    // not all digits. At most 10 digits keeps the sum below from overflowing.
    if (dash == std::string_view::npos || dash > 10 || !AllDigits(name.substr(0, dash)) ||
        !AllDigits(name.substr(dash + 1)))
        return std::nullopt;
    std::uint64_t owner = 0;
    for (const char digit : name.substr(0, dash))
        owner = owner * 10 + static_cast<std::uint64_t>(digit - '0');
    // Ten digits can reach 9999999999, beyond 32 bits.
    if (owner > 0xFFFFFFFFu)
        return std::nullopt;  // no system hands out such a process number
    return static_cast<unsigned long>(owner);
}

int RemoveLeftoverTempFiles(const std::string& targetPath) {
    // On Windows both separators split the path. The folder keeps its trailing separator as List
    // requires, and a bare name with no folder removes nothing.
    const size_t cut = targetPath.find_last_of(kPathsIgnoreCase ? "\\/" : "/");
    const std::string folder =
        cut == std::string::npos ? std::string() : targetPath.substr(0, cut + 1);
    const std::string targetName =
        cut == std::string::npos ? targetPath : targetPath.substr(cut + 1);
    if (folder.empty() || targetName.empty())
        return 0;
    std::vector<std::string> stale;
    SystemFileSystem().List(folder, "*", [&](const DirEntry& entry) {
        // Folders and links are skipped; only plain files are candidates.
        if (entry.attributes & (kAttrDirectory | kAttrReparsePoint))
            return true;
        const auto owner = LeftoverTempOwner(targetName, entry.name);
        // Files of a running process, this one included, are kept.
        if (owner && !ProcessIsRunning(*owner))
            stale.push_back(folder + entry.name);
        return true;
    });
    // Deleting happens after List returns, so the folder does not change during the listing; only
    // successful deletions are counted.
    int removed = 0;
    for (const std::string& path : stale)
        removed += SystemFileOperations().DeleteEntry(path) == 0 ? 1 : 0;
    return removed;
}

}  // namespace tw
