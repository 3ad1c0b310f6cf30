#include "support/temp_tree.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/file_system.h"

namespace tw::test {
namespace fs = std::filesystem;
namespace {

fs::path FromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string ToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

TempTree::TempTree() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const fs::path base =
        fs::temp_directory_path() /
        ("tidewrack-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    fs::create_directories(base);
    root_ = ToUtf8(base);
    if (root_.back() != kPathSeparator) {
        root_.push_back(kPathSeparator);
    }
}

TempTree::~TempTree() {
    std::error_code ignored;
    fs::remove_all(FromUtf8(root_), ignored);
}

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
    fs::create_directories(FromUtf8(Path(relative)));
}

void TempTree::Write(const std::string& relative, const std::string& content) const {
    const fs::path path = FromUtf8(Path(relative));
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void TempTree::SetWriteTime(const std::string& relative, std::int64_t unixSeconds) const {
    const auto since =
        std::chrono::system_clock::from_time_t(static_cast<std::time_t>(unixSeconds));
    const auto fileTime =
        fs::file_time_type::clock::now() + std::chrono::duration_cast<fs::file_time_type::duration>(
                                               since - std::chrono::system_clock::now());
    fs::last_write_time(FromUtf8(Path(relative)), fileTime);
}

bool TempTree::HardLink(const std::string& target, const std::string& link) const {
    std::error_code error;
    fs::create_hard_link(FromUtf8(Path(target)), FromUtf8(Path(link)), error);
    return !error;
}

bool TempTree::FolderLink(const std::string& target, const std::string& link) const {
    std::error_code error;
    fs::create_directory_symlink(FromUtf8(Path(target)), FromUtf8(Path(link)), error);
    return !error && fs::is_symlink(FromUtf8(Path(link)));
}

}  // namespace tw::test
