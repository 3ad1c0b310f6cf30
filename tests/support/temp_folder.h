#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends, and the byte and path helpers the file tests share.
#include <filesystem>
#include <string>

namespace tw::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path as the engine takes it: UTF-8 with the native separators.
    std::string Utf8() const;

  private:
    std::filesystem::path path_;
};

// The whole content of a file.
std::string ReadBytes(const std::filesystem::path& path);
// Creates or replaces a file with `bytes`, creating its folders.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A path as UTF-8 text, and back.
std::string Utf8Of(const std::filesystem::path& path);
std::filesystem::path PathOf(const std::string& utf8);

}  // namespace tw::test
