#pragma once
// A file system that hands each call to another one. Test doubles derive from it and override
// only the calls they change (a slow listing, a refused folder, a count of reads). The calls
// with a default of their own (ResolveFolder, OpenFolder, ListsConcurrently) keep that default
// unless a double forwards them too.
#include "platform/file_system.h"

namespace tw::test {

class CForwardingFileSystem : public IFileSystem {
  public:
    explicit CForwardingFileSystem(IFileSystem& inner) : inner_(inner) {}

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        return inner_.List(folder, pattern, onEntry);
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

  protected:
    IFileSystem& inner_;
};

}  // namespace tw::test
