/*
 * Caches the shell's type names and small icon indexes. KindOf makes one shell request per
 * lower-cased extension, with one shared key for all folders, and both TypeName and Icon start
 * from it. Icon asks again per file only for extensions that CShellKinds marks as having their own
 * icon, cached by entry index until ForgetFiles. FolderIcon caches by path.
 */
#include "sysinfo/ui/disk_usage_kinds.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/utf16.h"
#include "results/ui/shell_kinds.h"

namespace tw {
namespace {

// A dot at the start, as in ".profile", or no dot at all gives an empty extension, so all such
// files share one kind. "a.b.TXT" gives ".TXT".
std::string_view ExtensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

}  // namespace

const CUsageKinds::Kind& CUsageKinds::KindOf(const DiskUsageTree& tree, EntryIndex entry) {
    const bool folder = (tree[entry].attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    key_.assign(folder ? std::string_view("\x01") : ExtensionOf(tree.Name(entry)));
    // Only ASCII letters are lowered, so ".TXT" and ".txt" share one entry.
    for (char& c : key_) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const auto found = byExtension_.find(key_);
    if (found != byExtension_.end()) {
        return found->second;
    }
    // The attributes alone answer: no file is touched.
    const std::wstring probe = folder ? L"folder" : L"file" + Widen(key_);
    SHFILEINFOW info{};
    Kind kind;
    if (SHGetFileInfoW(
            probe.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
            sizeof(info),
            SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON)) {
        kind.typeName = Narrow(info.szTypeName);
        kind.icon = info.iIcon;
    }
    // Failures are cached too, as an empty type name and icon -1, so the shell is not asked again
    // for that key. The returned reference stays valid because unordered_map keeps element
    // references across rehashing and byExtension_ is never erased.
    return byExtension_.emplace(key_, std::move(kind)).first->second;
}

std::string_view CUsageKinds::TypeName(const DiskUsageTree& tree, EntryIndex entry) {
    return KindOf(tree, entry).typeName;
}

int CUsageKinds::Icon(const DiskUsageTree& tree, EntryIndex entry) {
    const Kind& kind = KindOf(tree, entry);
    if ((tree[entry].attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !CShellKinds::HasOwnIcon(ExtensionOf(tree.Name(entry)))) {
        return kind.icon;
    }
    const auto found = ownIcons_.find(entry);
    if (found != ownIcons_.end()) {
        return found->second;
    }
    SHFILEINFOW info{};
    const int icon = SHGetFileInfoW(ToLongPath(tree.FullPath(entry)).c_str(), 0, &info,
                                    sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
                         ? info.iIcon
                         : kind.icon;
    // The fallback is cached as well, so a failed per-file request is not repeated until
    // ForgetFiles.
    ownIcons_.emplace(entry, icon);
    return icon;
}

int CUsageKinds::FolderIcon(const std::string& path) {
    const auto found = folderIcons_.find(path);
    if (found != folderIcons_.end()) {
        return found->second;
    }
    SHFILEINFOW info{};
    const int icon = SHGetFileInfoW(Widen(path).c_str(), 0, &info, sizeof(info),
                                    SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
                         ? info.iIcon
                         : -1;
    // A -1 result is cached like a found icon.
    folderIcons_.emplace(path, icon);
    return icon;
}

}  // namespace tw
