#pragma once
// A real folder tree under the system's temporary folder, removed again at the end of the test.
#include <cstdint>
#include <string>

#include "support/temp_folder.h"

namespace tw::test {

class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The root, ending in the native separator.
    const std::string& Root() const { return root_; }
    // The full path of `relative` ("a/b.txt": "/" is turned into the native separator).
    std::string Path(const std::string& relative) const;

    void MakeFolder(const std::string& relative) const;
    // Writes a file, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;
    // Sets the last write time (seconds since 1970).
    void SetWriteTime(const std::string& relative, std::int64_t unixSeconds) const;
    // Creates `link` as a hard link of `target`; false when the system refuses.
    bool HardLink(const std::string& target, const std::string& link) const;
    // Creates `link` as a symbolic link to the folder `target`; false when the system refuses.
    bool FolderLink(const std::string& target, const std::string& link) const;

  private:
    TempFolder folder_;
    std::string root_;
};

}  // namespace tw::test
