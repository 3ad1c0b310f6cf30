#pragma once
// The targets of a copy or move of several sources into one folder. Two sources with the same
// name ("a\same.tmp" and "b\same.tmp") must never share a target, or the second would replace
// the first without a question: the later ones get the name the shell gives when keeping both.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// "same.tmp", 2 -> "same (2).tmp"; a name without an extension, or a folder, gets the number at
// the end ("dir (2)").
std::string NumberedName(const std::string& name, int number);

// One target per source, in source order, inside `folder` (which may end in a separator). The
// first source of a name keeps it, so a target that exists already stays the shell's question;
// a later source of the same name gets the first numbered name that no earlier target takes and
// that does not exist in the folder.
std::vector<std::string> TargetsInFolder(const std::vector<std::string>& sources,
                                         const std::string& folder, IFileSystem& files);

}  // namespace tw
