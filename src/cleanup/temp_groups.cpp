/*
 * Gathers the folders offered on the temporary-files page and measures them. ReadTempGroups reads
 * the shell-folder values and the TEMP/TMP sources. It passes every candidate through one
 * GroupBuilder, which drops refused, missing, linked and repeated folders, and it leaves out
 * groups that end up empty. CleanupFolderSize totals file sizes using an explicit stack instead of
 * recursion, and MeasureTempGroups fills each group's size from it. Sizes start at 0, so
 * MeasureTempGroups has to run after ReadTempGroups.
 */
#include "cleanup/temp_groups.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

namespace {

// Every registry read here goes to the current user's hive in the native view.
constexpr RegistryPlace kUserKeys{RegistryHive::kCurrentUser, RegistryView::kNative};

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return folder;
}

// Replaces every "%SystemRoot%", in any letter case, by the Windows folder; nothing else.
std::string ExpandSystemRoot(std::string text, const std::string& windowsFolder) {
    static const std::string kVariable = "%SYSTEMROOT%";
    // Matching ignores case at each position. After a replacement the scan resumes past the
    // inserted folder, so that text is never expanded again. Example: "%systemroot%\TEMP" with
    // "C:\WINDOWS" gives "C:\WINDOWS\TEMP".
    for (size_t at = 0; at + kVariable.size() <= text.size();) {
        if (EqualsNoCase(std::string_view(text).substr(at, kVariable.size()), kVariable)) {
            text.replace(at, kVariable.size(), windowsFolder);
            at += windowsFolder.size();
        } else {
            ++at;
        }
    }
    return text;
}

class GroupBuilder {
  public:
    GroupBuilder(IFileSystem& fileSystem, const ProtectedFolders& protectedFolders)
        : fileSystem_(fileSystem), protected_(protectedFolders) {}

    void Add(TempGroup& group, const std::string& folder) {
        // Refusal is checked first. An empty value, such as a missing registry value read as "",
        // never reaches the disk.
        if (IsRefusedCleanupFolder(folder, protected_))
            return;
        const std::string key = CleanupPathKey(folder);
        // Duplicates are found by key, so two spellings that normalize alike are listed once.
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end())
            return;
        DirEntry info;
        // The folder must exist, be a directory and not be a reparse point. Only then is its key
        // recorded, so a rejected spelling does not block a later one.
        if (!fileSystem_.GetInfo(folder, info) || !(info.attributes & kAttrDirectory) ||
            (info.attributes & kAttrReparsePoint)) {
            return;
        }
        seen_.push_back(key);
        group.folders.push_back(folder);
    }

  private:
    IFileSystem& fileSystem_;
    const ProtectedFolders& protected_;
    // Because seen_ is shared across groups, a folder listed by both a shell value and TEMP goes
    // only to whichever group adds it first. The shell groups are built first.
    std::vector<std::string> seen_;  // across groups too: a folder is counted once
};

}  // namespace

std::vector<TempGroup> ReadTempGroups(IRegistry& registry, IEnvironment& environment,
                                      IFileSystem& fileSystem,
                                      const ProtectedFolders& protectedFolders) {
    struct ShellGroup {
        const char* value;
        const char* name;
        const char* description;
    };
    // The order of this table fixes the order of the groups returned. Each value is a name under
    // the Shell Folders key.
    static const ShellGroup kShellGroups[] = {
        {"Recent", "Документы", "Ссылки на ранее открытые документы"},
        {"History", "IE History", "Internet Explorer History"},
        {"Cookies", "IE Cookies", "Internet Explorer Cookies"},
    };
    GroupBuilder builder(fileSystem, protectedFolders);
    std::vector<TempGroup> groups;
    for (const auto& shell : kShellGroups) {
        // The size stays 0 until MeasureTempGroups fills it.
        TempGroup group{shell.name, shell.description, {}, 0};
        builder.Add(group,
                    registry.ReadText(kUserKeys, kShellFoldersKey, shell.value).value_or(""));
        if (!group.folders.empty())
            groups.push_back(std::move(group));
    }

    TempGroup temporary{"Временные файлы Windows", "Временные файлы Windows", {}, 0};
    const std::string windowsFolder = environment.WindowsFolder();
    // Candidates come in this order: the process TEMP, the process TMP, then the user's
    // environment-key values with %SystemRoot% expanded. The builder drops repeats, so TEMP and
    // TMP naming one folder yields one entry.
    for (const std::string& candidate :
         {environment.Variable("TEMP"), environment.Variable("TMP"),
          ExpandSystemRoot(registry.ReadText(kUserKeys, kEnvironmentKey, "TEMP").value_or(""),
                           windowsFolder),
          ExpandSystemRoot(registry.ReadText(kUserKeys, kEnvironmentKey, "TMP").value_or(""),
                           windowsFolder)}) {
        builder.Add(temporary, candidate);
    }
    if (!temporary.folders.empty())
        groups.push_back(std::move(temporary));
    return groups;
}

std::uint64_t CleanupFolderSize(IFileSystem& fileSystem, const std::string& folder,
                                OperationProgress& progress) {
    std::uint64_t total = 0;
    // The walk is depth-first from an explicit stack. Each pending path ends in a separator, so
    // entry names can be appended directly.
    std::vector<std::string> pending{WithSeparator(folder)};
    while (!pending.empty() && !progress.CancelRequested()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        progress.SetLine2(current);
        fileSystem.List(current, "*", [&](const DirEntry& entry) {
            // Links are neither entered nor counted.
            if (entry.attributes & kAttrReparsePoint)
                return true;
            if (entry.attributes & kAttrDirectory) {
                pending.push_back(current + entry.name + kPathSeparator);
            } else {
                total += entry.size;
            }
            // Returning false stops listing the current folder once cancel is asked, and the outer
            // loop then ends with the partial total.
            return !progress.CancelRequested();
        });
    }
    return total;
}

void MeasureTempGroups(IFileSystem& fileSystem, std::vector<TempGroup>& groups,
                       OperationProgress& progress) {
    for (auto& group : groups) {
        // The size is reset before summing, so measuring again replaces the old total instead of
        // adding to it.
        group.size = 0;
        for (const auto& folder : group.folders) {
            group.size += CleanupFolderSize(fileSystem, folder, progress);
        }
    }
}

}  // namespace tw
