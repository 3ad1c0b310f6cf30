#pragma once
// Another file system seen through a filter: listing the chosen folders fails, as a folder the
// user may not read fails. Everything else goes to the inner file system.
#include <set>
#include <string>

#include "platform/file_system.h"

namespace tw::test {

class CUnlistableFolders final : public IFileSystem {
  public:
    explicit CUnlistableFolders(IFileSystem& inner) : inner_(inner) {}

    // `folder` ends in the separator, as List takes it.
    void Refuse(std::string folder) { refused_.insert(std::move(folder)); }

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        return refused_.count(folder) != 0 ? kAccessDenied : inner_.List(folder, pattern, onEntry);
    }
    bool GetInfo(const std::string& path, DirEntry& info) override {
        return inner_.GetInfo(path, info);
    }
    std::string VolumeKey(const std::string& path) override { return inner_.VolumeKey(path); }
    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override {
        return inner_.GetVolumeInfo(path, info);
    }
    bool IsCompressed(const std::string& path) override { return inner_.IsCompressed(path); }
    bool GetCompressedSize(const std::string& path, std::uint64_t& size) override {
        return inner_.GetCompressedSize(path, size);
    }
    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        return inner_.OpenForRead(path, error);
    }

    static constexpr int kAccessDenied = 5;

  private:
    IFileSystem& inner_;
    std::set<std::string> refused_;
};

}  // namespace tw::test
