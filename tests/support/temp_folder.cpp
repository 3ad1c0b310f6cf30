/*
 * Makes a uniquely named folder under the system's temporary folder and removes it, with
 * everything in it, when the object is destroyed. Next to it are helpers that read and write whole
 * files and turn paths into UTF-8 text and back.
 */
#include "support/temp_folder.h"

#include <atomic>
#include <fstream>
#include <random>

namespace tw::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // Shared by every TempFolder in the process, the counter keeps two names apart even if
    // random_device gives the same value twice.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("tidewrack-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor; the
    // folder then stays on disk.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Utf8() const {
    return Utf8Of(path_);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The buffer is sized from file_size first, so one read call fills it with the whole file.
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8Of(const fs::path& path) {
    // u8string yields UTF-8 whatever the native encoding, and the bytes are copied one to one into
    // a plain string; PathOf does the reverse.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tw::test
