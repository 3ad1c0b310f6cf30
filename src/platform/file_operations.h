#pragma once
// The changes the result operations make to files: attributes, deletion, removal of folders and
// links, writing a file's own status back, and file-system compression. The engine's delete walk
// and compression see the disk only through this interface, so tests can script failures.
#include <cstdint>
#include <string>

namespace tw {

// Outcome of Compress other than a system error code.
inline constexpr int kCompressDone = 0;
inline constexpr int kCompressAlready = -10;    // it was compressed before
inline constexpr int kCompressUnchanged = -11;  // the request was taken but it is still plain

class IFileOperations {
  public:
    virtual ~IFileOperations() = default;

    // The attributes of `path` itself (a link is not followed); false when it cannot be read.
    virtual bool GetAttributes(const std::string& path, std::uint32_t& attributes) = 0;
    // Returns 0 or the system's error code.
    virtual int SetAttributes(const std::string& path, std::uint32_t attributes) = 0;

    // Deletes a file, or a link of any kind (to a file or a folder) as the link itself: what
    // a link points to is never touched. Returns 0 or the system's error code.
    virtual int DeleteEntry(const std::string& path) = 0;
    // Removes an empty folder. Returns 0 or the system's error code.
    virtual int RemoveFolder(const std::string& path) = 0;

    // Writes the file's own times and attributes back to it: fails when the file cannot be
    // written (locked, on a read-only medium). Returns 0 or the system's error code.
    virtual int RewriteStatus(const std::string& path) = 0;

    // Asks the file system to compress the file: kCompressDone, kCompressAlready,
    // kCompressUnchanged or the system's error code (also when it cannot be opened).
    virtual int Compress(const std::string& path) = 0;
};

// The backend of the platform the program runs on.
IFileOperations& SystemFileOperations();

}  // namespace tw
