/*
 * Builds a real folder tree inside a TempFolder from paths written with "/". It also sets write
 * times and makes hard links and folder links in that tree. Every path goes through Path, which
 * appends it to the root and turns each "/" into the native separator, and then through PathOf,
 * which gives a filesystem path.
 */
#include "support/temp_tree.h"

#include <chrono>
#include <filesystem>

#include "platform/file_system.h"

namespace tw::test {
namespace fs = std::filesystem;

TempTree::TempTree() : root_(Utf8Of(folder_.Path())) {
    // The root must end in a separator so that Path can simply append the relative part.
    if (root_.back() != kPathSeparator) {
        root_.push_back(kPathSeparator);
    }
}

TempTree::~TempTree() = default;

std::string TempTree::Path(const std::string& relative) const {
    std::string path = root_ + relative;
    for (char& c : path) {
        if (c == '/') {
            c = kPathSeparator;
        }
    }
    return path;
}

void TempTree::MakeFolder(const std::string& relative) const {
    fs::create_directories(PathOf(Path(relative)));
}

void TempTree::Write(const std::string& relative, const std::string& content) const {
    WriteBytes(PathOf(Path(relative)), content);
}

void TempTree::SetWriteTime(const std::string& relative, std::int64_t unixSeconds) const {
    // file_time_type's clock has no portable conversion from system_clock. So the wanted time is
    // turned into an offset from system_clock's now, and that offset is added to the file clock's
    // now.
    const auto since =
        std::chrono::system_clock::from_time_t(static_cast<std::time_t>(unixSeconds));
    const auto fileTime =
        fs::file_time_type::clock::now() + std::chrono::duration_cast<fs::file_time_type::duration>(
                                               since - std::chrono::system_clock::now());
    fs::last_write_time(PathOf(Path(relative)), fileTime);
}

bool TempTree::HardLink(const std::string& target, const std::string& link) const {
    std::error_code error;
    fs::create_hard_link(PathOf(Path(target)), PathOf(Path(link)), error);
    return !error;
}

bool TempTree::FolderLink(const std::string& target, const std::string& link) const {
    std::error_code error;
    fs::create_directory_symlink(PathOf(Path(target)), PathOf(Path(link)), error);
    // Success also needs is_symlink to find the link, so a call that reports no error but leaves
    // no symbolic link still gives false.
    return !error && fs::is_symlink(PathOf(Path(link)));
}

}  // namespace tw::test
