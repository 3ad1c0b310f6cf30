#pragma once
// File operations for the tests: the system's own, with chosen paths made to fail the way a
// file held open by another program fails, and compression played on a scripted file system.
#include <map>
#include <set>
#include <string>

#include "platform/file_operations.h"
#include "support/scripted_file_system.h"

namespace tw::test {

class CFailingOperations : public IFileOperations {
  public:
    std::set<std::string> locked;  // DeleteEntry and RewriteStatus fail on these
    int deletes = 0;

    bool GetAttributes(const std::string& path, std::uint32_t& attributes) override {
        return SystemFileOperations().GetAttributes(path, attributes);
    }
    int SetAttributes(const std::string& path, std::uint32_t attributes) override {
        return SystemFileOperations().SetAttributes(path, attributes);
    }
    int DeleteEntry(const std::string& path) override {
        ++deletes;
        return locked.count(path) ? kSharingViolation : SystemFileOperations().DeleteEntry(path);
    }
    int RemoveFolder(const std::string& path) override {
        return SystemFileOperations().RemoveFolder(path);
    }
    int RewriteStatus(const std::string& path) override {
        return locked.count(path) ? kSharingViolation : SystemFileOperations().RewriteStatus(path);
    }
    int Compress(const std::string& path) override { return SystemFileOperations().Compress(path); }

    static constexpr int kSharingViolation = 32;
};

// Attributes and compression on a scripted file system.
class CScriptedOperations : public IFileOperations {
  public:
    explicit CScriptedOperations(CScriptedFileSystem& files) : files_(files) {}

    std::set<std::string> unopenable;
    std::map<std::string, std::uint64_t> compressTo;  // the size a file compresses to
    std::map<std::string, std::uint32_t> attributeWrites;

    bool GetAttributes(const std::string& path, std::uint32_t& attributes) override {
        DirEntry info;
        if (!files_.GetInfo(path, info))
            return false;
        attributes = attributeWrites.count(path) ? attributeWrites[path] : info.attributes;
        return true;
    }
    int SetAttributes(const std::string& path, std::uint32_t attributes) override {
        attributeWrites[path] = attributes;
        return 0;
    }
    int DeleteEntry(const std::string&) override { return 5; }
    int RemoveFolder(const std::string&) override { return 5; }
    int RewriteStatus(const std::string&) override { return 0; }
    int Compress(const std::string& path) override {
        if (unopenable.count(path))
            return 32;
        if (files_.IsCompressed(path))
            return kCompressAlready;
        // A file still marked read-only could not have been opened for writing.
        std::uint32_t attributes = 0;
        if (GetAttributes(path, attributes) && (attributes & kAttrReadOnly))
            return 5;
        files_.SetCompressed(path, compressTo.count(path) ? compressTo[path] : 0);
        return kCompressDone;
    }

  private:
    CScriptedFileSystem& files_;
};

}  // namespace tw::test
