#pragma once
// A made-up file system holding one folder "wide" of `count` files and folders, with names and
// sizes of everyday variety, listed as a real folder would be: for timing the disk-usage view and
// list on a folder of 100,000 entries without making one.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace tw::test {

class CWideFolder final : public IFileSystem {
  public:
    // `root` ends in a separator; the folder is root + "wide" + separator.
    CWideFolder(std::uint32_t count, std::string root)
        : count_(count), root_(std::move(root)), wide_(root_ + "wide" + root_.back()) {}

    int List(const std::string& folder, std::string_view,
             const std::function<bool(const DirEntry&)>& deliver) override {
        static const char* const kWords[] = {"report", "IMG", "data", "Фото", "backup", "notes"};
        static const char* const kExtensions[] = {".txt", ".jpg", ".dat", ".log", ".pdf", ""};
        DirEntry entry;
        if (folder == root_) {
            entry.name = "wide";
            entry.attributes = kAttrDirectory;
            deliver(entry);
            return 0;
        }
        if (folder != wide_) {
            return 0;
        }
        for (std::uint32_t i = 0; i < count_; ++i) {
            const std::uint32_t mixed = i * 2654435761u;
            entry.name = std::string(kWords[mixed % 6]) + "_" + std::to_string(mixed % 1000003) +
                         kExtensions[(mixed >> 8) % 6];
            entry.attributes = i % 20 == 0 ? kAttrDirectory : kAttrArchive;
            entry.size = entry.attributes & kAttrDirectory ? 0 : (mixed >> 4) % 5000000;
            deliver(entry);
        }
        return 0;
    }
    bool GetInfo(const std::string&, DirEntry&) override { return false; }
    std::string VolumeKey(const std::string&) override { return root_; }
    bool GetVolumeInfo(const std::string&, VolumeInfo& info) override {
        info = {false, 4096, 1ULL << 40};
        return true;
    }
    bool IsCompressed(const std::string&) override { return false; }
    bool GetCompressedSize(const std::string&, std::uint64_t&) override { return false; }
    std::unique_ptr<IFileReader> OpenForRead(const std::string&, int*) override { return nullptr; }

  private:
    std::uint32_t count_;
    std::string root_;
    std::string wide_;
};

}  // namespace tw::test
