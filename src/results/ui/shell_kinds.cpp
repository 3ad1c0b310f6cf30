/*
 * Turns each row's shell type name and small icon into an index in the rows' kind table, calling
 * SHGetFileInfoW as rarely as it can. Folders share one cached kind. Files whose extension carries
 * its own icon are asked about one by one. Other files are cached per lower-case extension, and
 * the last extension is kept for a quick repeat. Intern folds equal type-name-and-icon pairs onto
 * one table entry, so both maps hold indexes into the rows' table and must be emptied by Reset
 * whenever that table is.
 */
#include "results/ui/shell_kinds.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/utf16.h"

namespace tw {
namespace {

// Only A to Z are lowered, so non-ASCII bytes of UTF-8 names pass through unchanged.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A dot before the last separator belongs to a folder name, so "c:\a.b\file" has no extension. The
// result keeps its dot, as in ".TXT" from "x.TXT", and is empty when there is no dot.
std::string_view ExtensionOf(std::string_view path) {
    const size_t name = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name))
        return {};
    return path.substr(dot);
}

// When the call fails the kind stays default with an empty type name, which the extension branch
// uses to fall back.
RowKind AskShell(const std::wstring& path, DWORD attributes, UINT extraFlags) {
    SHFILEINFOW info{};
    RowKind kind;
    if (SHGetFileInfoW(path.c_str(), attributes, &info, sizeof(info),
                       SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON | extraFlags)) {
        kind.typeName = Narrow(info.szTypeName);
        kind.icon = info.iIcon;
    }
    return kind;
}

}  // namespace

bool CShellKinds::HasOwnIcon(std::string_view extension) {
    const std::string lower = LowerAscii(extension);
    return lower == ".exe" || lower == ".ico" || lower == ".lnk" || lower == ".cur" ||
           lower == ".ani";
}

void CShellKinds::Reset() {
    byExtension_.clear();
    byKind_.clear();
    hasLast_ = false;
}

std::uint32_t CShellKinds::Intern(CResultRows& rows, RowKind kind) {
    auto key = std::make_pair(kind.typeName, kind.icon);
    const auto found = byKind_.find(key);
    if (found != byKind_.end())
        return found->second;
    const std::uint32_t index = rows.AddKind(std::move(kind));
    byKind_.emplace(std::move(key), index);
    return index;
}

std::uint32_t CShellKinds::KindOf(CResultRows& rows, std::string_view path,
                                  std::uint8_t attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The folder key can never equal an extension, since ExtensionOf's results start with a
        // dot or are empty. SHGFI_USEFILEATTRIBUTES describes a generic folder without touching
        // any real one.
        const auto found = byExtension_.find("\x01");
        if (found != byExtension_.end())
            return found->second;
        const std::uint32_t kind =
            Intern(rows, AskShell(L"folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES));
        byExtension_.emplace("\x01", kind);
        return kind;
    }
    const std::string_view extension = ExtensionOf(path);
    if (HasOwnIcon(extension))
        return Intern(rows, AskShell(ToLongPath(path), 0, 0));
    // Rows come folder by folder, often many of one kind in a row.
    if (hasLast_ && extension.size() == lastExtension_.size() &&
        LowerAscii(extension) == lastExtension_)
        return lastKind_;
    std::string key = LowerAscii(extension);
    auto found = byExtension_.find(key);
    if (found == byExtension_.end()) {
        // The first file of an extension speaks for all of them; a file that has gone is
        // described by its extension alone.
        RowKind kind = AskShell(ToLongPath(path), 0, 0);
        if (kind.typeName.empty())
            kind = AskShell(L"file" + Widen(key), FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES);
        found = byExtension_.emplace(key, Intern(rows, std::move(kind))).first;
    }
    lastExtension_ = std::move(key);
    lastKind_ = found->second;
    hasLast_ = true;
    return lastKind_;
}

}  // namespace tw
