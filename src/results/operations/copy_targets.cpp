#include "results/operations/copy_targets.h"

#include <set>

#include "base/text_case.h"

namespace tw {
namespace {

std::string NameOf(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == '\\' || trimmed.back() == '/'))
        trimmed.pop_back();
    const size_t cut = trimmed.find_last_of("\\/");
    return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

// Names in one folder compare as the file system compares them.
std::string NameKey(const std::string& name) {
    return kPathsIgnoreCase ? UpperCaseText(name) : name;
}

}  // namespace

std::string NumberedName(const std::string& name, int number) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    const size_t dot = name.find_last_of('.');
    // A leading dot starts the name, not an extension (".profile").
    if (dot == std::string::npos || dot == 0)
        return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

std::vector<std::string> TargetsInFolder(const std::vector<std::string>& sources,
                                         const std::string& folder, IFileSystem& files) {
    std::string prefix = folder;
    if (prefix.empty() || (prefix.back() != '\\' && prefix.back() != '/'))
        prefix += kPathSeparator;
    std::set<std::string> taken;
    std::vector<std::string> targets;
    targets.reserve(sources.size());
    for (const std::string& source : sources) {
        const std::string name = NameOf(source);
        // The source's own name may exist in the folder (the shell asks then); a numbered
        // name we make up must not.
        const auto usable = [&](const std::string& candidate) {
            if (taken.count(NameKey(candidate)) != 0)
                return false;
            DirEntry existing;
            return candidate == name || !files.GetInfo(prefix + candidate, existing);
        };
        std::string chosen = name;
        for (int number = 2; !usable(chosen); ++number)
            chosen = NumberedName(name, number);
        taken.insert(NameKey(chosen));
        targets.push_back(prefix + chosen);
    }
    return targets;
}

}  // namespace tw
