#pragma once
// The file-system interface of the engine. The walks, the comparison of contents and the
// command-line scanner see the disk only through IFileSystem, so the same engine code runs on
// Windows, on POSIX and on a scripted file system in the tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

// The native path separator; folders to search end in it, record paths do not.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kPathsIgnoreCase = true;
#else
inline constexpr char kPathSeparator = '/';
inline constexpr bool kPathsIgnoreCase = false;
#endif

// Windows file attribute bits; the POSIX backend maps its modes onto the same bits.
enum FileAttribute : std::uint32_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
    kAttrReparsePoint = 0x400,
    kAttrCompressed = 0x800,
    kAttrOffline = 0x1000,
    kAttrRecallOnOpen = 0x40000,
    kAttrRecallOnDataAccess = 0x400000,
};

// Content that is not on the local disk: reading it would start a download or a tape recall.
inline constexpr std::uint32_t kAttrContentNotLocal =
    kAttrOffline | kAttrRecallOnOpen | kAttrRecallOnDataAccess;

// A file time: 100 ns units since 1601-01-01 UTC.
using FileTime = std::uint64_t;

struct FileTimes {
    FileTime creation = 0;
    FileTime lastAccess = 0;
    FileTime lastWrite = 0;
};

// Which file a path names: equal identities are the same file (hard links, one file reached
// twice). All zero means unknown, which never equals another file.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool Known() const { return volume != 0 || index != 0; }
    bool SameFileAs(const FileIdentity& other) const {
        return Known() && volume == other.volume && index == other.index;
    }
};

// One entry of a folder listing. Symbolic links and other reparse points carry
// kAttrReparsePoint and describe the link itself, never its target.
struct DirEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    FileTimes times;
    // How many names the file has and which file it is, where the listing tells them without a
    // request per file (0 and unknown where it does not, as on Windows).
    std::uint32_t linkCount = 0;
    FileIdentity identity;
};

// What names a folder however its path is spelled: \\?\C:\x, \\.\C:\x, an 8.3 name, a link.
struct FolderKey {
    std::string finalPath;  // the path the system resolves it to, without a trailing separator
    FileIdentity identity;  // volume serial and file ID where the system has them
};

struct VolumeInfo {
    bool supportsCompression = false;
    std::uint32_t clusterSize = 0;
    std::uint64_t totalBytes = 0;  // the capacity of the volume
};

// An open file, read from the start in chunks. Opening and reading change nothing about the file,
// not even its last access time where the system allows keeping it.
class IFileReader {
  public:
    virtual ~IFileReader() = default;
    // Bytes read into `buffer` (0 at the end), or -1 on an error.
    virtual std::int64_t Read(char* buffer, std::size_t size) = 0;
    // Moves the read position to `offset` from the start; false on an error.
    virtual bool Seek(std::uint64_t offset) = 0;
    virtual FileIdentity Identity() const = 0;
};

// A folder held open, so that the files in it can be opened by name alone instead of walking
// the whole path again. Several threads may open files through one at the same time.
class IOpenFolder {
  public:
    virtual ~IOpenFolder() = default;
    // Opens the file `name` of this folder, as IFileSystem::OpenForRead does.
    virtual std::unique_ptr<IFileReader> OpenForRead(const std::string& name, int* error) = 0;
};

class IFileSystem {
  public:
    virtual ~IFileSystem() = default;

    // Lists `folder` (ending in a separator) with a wildcard `pattern` ("*.*" and "*" list every
    // entry). "." and ".." are never given. `onEntry` returns false to stop the listing.
    // Returns 0 or the system's error code.
    virtual int List(const std::string& folder, std::string_view pattern,
                     const std::function<bool(const DirEntry&)>& onEntry) = 0;

    // The attributes, length and times of `path` itself (a link is not followed).
    virtual bool GetInfo(const std::string& path, DirEntry& info) = 0;

    // The folder's own identity, from a handle to it. False when it cannot be opened, and on
    // file systems that cannot tell: callers then go by the text of the path.
    virtual bool ResolveFolder(const std::string& folder, FolderKey& key) {
        (void)folder;
        (void)key;
        return false;
    }

    // True when List may be called from several threads at once.
    virtual bool ListsConcurrently() const { return false; }

    // A key naming the volume that holds `path`; equal keys share the volume's figures.
    virtual std::string VolumeKey(const std::string& path) = 0;
    virtual bool GetVolumeInfo(const std::string& path, VolumeInfo& info) = 0;

    // True when the file is stored compressed by the file system.
    virtual bool IsCompressed(const std::string& path) = 0;
    // The length the file takes on disk when compressed; false when it cannot be read.
    virtual bool GetCompressedSize(const std::string& path, std::uint64_t& size) = 0;

    // Opens an existing file for reading. Null with the system's error code in *error when it
    // cannot be opened (also when another program holds it open without sharing).
    virtual std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) = 0;

    // Opens `folder` (ending in a separator) to open files in it by name; null where the
    // platform cannot, and then files are opened by their full paths.
    virtual std::unique_ptr<IOpenFolder> OpenFolder(const std::string& folder) {
        (void)folder;
        return nullptr;
    }
};

// The backend of the platform the program runs on.
IFileSystem& SystemFileSystem();

}  // namespace tw
