#pragma once
// An in-memory file system behind the engine's interface, for what a real disk cannot show here:
// compression, odd cluster sizes, system and offline attributes, hard links, and how often the
// engine asks and reads.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/file_system.h"

namespace tw::test {

class CScriptedFileSystem final : public IFileSystem {
  public:
    // Paths are full paths with the native separator, folders without a trailing one.
    // The parent folders of an added entry are created as plain folders.
    void AddFolder(const std::string& path, std::uint32_t attributes = 0);
    void AddFile(const std::string& path, const std::string& content, std::uint32_t attributes = 0,
                 FileTimes times = {});
    // A file of `size` bytes whose content is never read (sizes of gigabytes, remote files).
    void AddSizedFile(const std::string& path, std::uint64_t size, std::uint32_t attributes = 0);
    // `link` names the same file as `target` (same identity and content).
    void AddHardLink(const std::string& target, const std::string& link);
    void SetCompressed(const std::string& path, std::uint64_t compressedSize);
    // Opening `path` fails as if another program held it open without sharing.
    void Lock(const std::string& path);
    void SetVolume(VolumeInfo volume) { volume_ = volume; }

    int Opens(const std::string& path) const;
    std::uint64_t BytesRead(const std::string& path) const;
    int VolumeQueries() const { return volumeQueries_; }
    int FolderOpens() const { return folderOpens_; }
    // The most files held open at once so far.
    int MostOpenAtOnce() const { return mostOpen_; }

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override;
    bool GetInfo(const std::string& path, DirEntry& info) override;
    std::string VolumeKey(const std::string& path) override;
    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override;
    bool IsCompressed(const std::string& path) override;
    bool GetCompressedSize(const std::string& path, std::uint64_t& size) override;
    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override;
    std::unique_ptr<IOpenFolder> OpenFolder(const std::string& folder) override;

    struct Node {
        DirEntry entry;
        std::shared_ptr<std::string> content;  // shared by hard links
        std::uint64_t index = 0;
        std::uint64_t compressedSize = 0;
        bool compressed = false;
        bool locked = false;
    };

  private:
    Node& Insert(const std::string& path, std::uint32_t attributes);
    static std::string Parent(const std::string& path);

    std::map<std::string, Node> nodes_;
    // Opening may happen on several threads at once (heads read ahead).
    mutable std::mutex openMutex_;
    std::shared_ptr<std::atomic<int>> openNow_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> mostOpen_{0};
    std::map<std::string, int> opens_;
    std::map<std::string, std::shared_ptr<std::uint64_t>> bytesRead_;
    VolumeInfo volume_{false, 4096};
    int volumeQueries_ = 0;
    int folderOpens_ = 0;
    std::uint64_t nextIndex_ = 1;
};

// A root folder for scripted paths: "C:\data" on Windows, "/data" elsewhere.
std::string ScriptedRoot();

}  // namespace tw::test
