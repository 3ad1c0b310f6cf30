#pragma once
#include <string>

#include "platform/file_system.h"
#include "support/scripted_file_system.h"

namespace tw::test {

// A path below the scripted root: "a/b.txt" with native separators.
inline std::string ScriptedPath(const std::string& relative = "") {
    std::string path = ScriptedRoot();
    if (!relative.empty()) {
        path += kPathSeparator + relative;
    }
    for (char& c : path) {
        if (c == '/') {
            c = kPathSeparator;
        }
    }
    return path;
}

// The scripted root as a folder to search (ending in a separator).
inline std::string ScriptedFolder(const std::string& relative = "") {
    return ScriptedPath(relative) + kPathSeparator;
}

}  // namespace tw::test
