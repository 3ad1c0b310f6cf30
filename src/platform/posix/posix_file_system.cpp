// POSIX backend of the file-system interface: native tests and tidewrack-scan on Linux.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tw {
namespace {

constexpr std::uint64_t kSecondsFrom1601To1970 = 11644473600ULL;

FileTime ToFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
    if (seconds < -static_cast<std::int64_t>(kSecondsFrom1601To1970)) {
        return 0;
    }
    return (static_cast<std::uint64_t>(seconds +
                                       static_cast<std::int64_t>(kSecondsFrom1601To1970)) *
            10000000ULL) +
           static_cast<std::uint64_t>(nanoseconds / 100);
}

// Attributes in the Windows bits. Anything that is neither a plain file nor a folder (links,
// pipes, sockets, devices) is marked as a reparse point: no walk enters it and nothing reads it.
std::uint32_t AttributesOf(mode_t mode) {
    std::uint32_t attributes = 0;
    if (S_ISDIR(mode)) {
        attributes |= kAttrDirectory;
    } else if (!S_ISREG(mode)) {
        attributes |= kAttrReparsePoint;
    }
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attributes |= kAttrReadOnly;
    }
    return attributes;
}

bool StatEntry(int dirFd, const char* name, DirEntry& entry) {
    struct statx sx {};
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME |
                  STATX_BTIME | STATX_NLINK | STATX_INO,
              &sx) != 0) {
        return false;
    }
    entry.attributes = AttributesOf(sx.stx_mode);
    entry.size = (entry.attributes & (kAttrDirectory | kAttrReparsePoint)) ? 0 : sx.stx_size;
    entry.linkCount = (sx.stx_mask & STATX_NLINK) ? sx.stx_nlink : 0;
    entry.identity = {};
    if (sx.stx_mask & STATX_INO) {
        entry.identity.volume = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        entry.identity.index = sx.stx_ino;
    }
    entry.times.lastAccess = ToFileTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    entry.times.lastWrite = ToFileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    // Without a birth time the change time is the nearest stand-in for creation.
    const auto& born = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
    entry.times.creation = ToFileTime(born.tv_sec, born.tv_nsec);
    return true;
}

bool PatternMatches(std::string_view pattern, const char* name) {
    if (pattern == "*" || pattern == "*.*") {
        return true;  // as on Windows, "*.*" also lists names without a dot
    }
    return fnmatch(std::string(pattern).c_str(), name, FNM_CASEFOLD) == 0;
}

// Whether the file system holding `fd` (on device `device`) honours O_NOATIME. Local file
// systems do; network ones (NFS, SMB) accept the flag and may still move the access time on the
// server. Remembered for the last device each thread asked about: the files of a search mostly
// lie on one.
bool HonoursNoAccessTime(int fd, dev_t device) {
    thread_local dev_t lastDevice = 0;
    thread_local int lastAnswer = -1;
    if (lastAnswer >= 0 && lastDevice == device) {
        return lastAnswer == 1;
    }
    struct statfs info {};
    if (fstatfs(fd, &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0xF2F52010:  // f2fs
            lastAnswer = 1;
            break;
        default:
            lastAnswer = 0;
            break;
    }
    lastDevice = device;
    return lastAnswer == 1;
}

class CPosixFileReader final : public IFileReader {
  public:
    // `accessed` is the file's last access time before the first read; `accessKept` says that
    // reading cannot move it (O_NOATIME granted where the file system honours it).
    CPosixFileReader(int fd, FileIdentity identity, const timespec& accessed, bool accessKept)
        : fd_(fd), identity_(identity), accessed_(accessed), accessKept_(accessKept) {}
    ~CPosixFileReader() override {
        if (!accessKept_) {
            RestoreAccessTime();
        }
        close(fd_);
    }
    CPosixFileReader(const CPosixFileReader&) = delete;
    CPosixFileReader& operator=(const CPosixFileReader&) = delete;

    std::int64_t Read(char* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = read(fd_, buffer + done, size - done);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return -1;
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return static_cast<std::int64_t>(done);
    }

    bool Seek(std::uint64_t offset) override {
        return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
    }

    FileIdentity Identity() const override { return identity_; }

  private:
    // O_NOATIME is refused on files of other owners and ignored by some file systems (NFS):
    // then the reads moved the access time, and it is written back where the system allows.
    void RestoreAccessTime() const {
        struct stat now {};
        if (fstat(fd_, &now) != 0 ||
            (now.st_atim.tv_sec == accessed_.tv_sec && now.st_atim.tv_nsec == accessed_.tv_nsec)) {
            return;
        }
        const timespec times[2] = {accessed_, {0, UTIME_OMIT}};
        futimens(fd_, times);
    }

    int fd_;
    FileIdentity identity_;
    timespec accessed_;
    bool accessKept_;
};

// Opens a plain file for reading, by a path relative to `dirFd` (or the working folder).
std::unique_ptr<IFileReader> OpenRegularFile(int dirFd, const char* path, int* error) {
    // O_NOATIME keeps the access time where we own the file; O_NONBLOCK keeps a pipe from
    // blocking the open, O_NOFOLLOW refuses a link, and anything but a plain file is refused below.
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    int fd = openat(dirFd, path, kFlags | O_NOATIME);
    bool accessKept = fd >= 0;  // O_NOATIME granted; the file system is asked below
    if (fd < 0 && errno == EPERM) {
        fd = openat(dirFd, path, kFlags);
    }
    if (fd < 0) {
        if (error) {
            *error = errno;
        }
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        if (error) {
            *error = EINVAL;
        }
        return nullptr;
    }
    if (error) {
        *error = 0;
    }
    const FileIdentity identity{static_cast<std::uint64_t>(st.st_dev),
                                static_cast<std::uint64_t>(st.st_ino)};
    accessKept = accessKept && HonoursNoAccessTime(fd, st.st_dev);
    return std::make_unique<CPosixFileReader>(fd, identity, st.st_atim, accessKept);
}

class CPosixOpenFolder final : public IOpenFolder {
  public:
    explicit CPosixOpenFolder(int fd) : fd_(fd) {}
    ~CPosixOpenFolder() override { close(fd_); }
    CPosixOpenFolder(const CPosixOpenFolder&) = delete;
    CPosixOpenFolder& operator=(const CPosixOpenFolder&) = delete;

    std::unique_ptr<IFileReader> OpenForRead(const std::string& name, int* error) override {
        if (name.empty() || name.find('/') != std::string::npos) {
            if (error) {
                *error = EINVAL;
            }
            return nullptr;
        }
        return OpenRegularFile(fd_, name.c_str(), error);
    }

  private:
    int fd_;
};

class CPosixFileSystem final : public IFileSystem {
  public:
    bool ListsConcurrently() const override { return true; }

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        const int dirFd = open(folder.empty() ? "." : folder.c_str(),
                               O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) {
            return errno;
        }
        // On the stack rather than a heap block per folder, as a directory stream would take.
        alignas(8) char buffer[32768];
        DirEntry entry;
        int error = 0;
        bool stop = false;
        while (!stop) {
            const ssize_t got = getdents64(dirFd, buffer, sizeof(buffer));
            if (got <= 0) {
                error = got < 0 ? errno : 0;
                break;
            }
            for (ssize_t at = 0; at < got && !stop;) {
                const auto* item = reinterpret_cast<const struct dirent64*>(buffer + at);
                at += item->d_reclen;
                const char* name = item->d_name;
                if ((name[0] == '.' && name[1] == '\0') ||
                    (name[0] == '.' && name[1] == '.' && name[2] == '\0')) {
                    continue;
                }
                if (!PatternMatches(pattern, name) || !StatEntry(dirFd, name, entry)) {
                    continue;  // vanished since the listing: contributes nothing
                }
                entry.name = name;
                stop = !onEntry(entry);
            }
        }
        close(dirFd);
        return error;
    }

    bool GetInfo(const std::string& path, DirEntry& info) override {
        if (!StatEntry(AT_FDCWD, path.c_str(), info)) {
            return false;
        }
        const auto slash = path.find_last_of('/');
        info.name = slash == std::string::npos ? path : path.substr(slash + 1);
        return true;
    }

    bool ResolveFolder(const std::string& folder, FolderKey& key) override {
        struct stat st {};
        if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            return false;
        }
        key.identity = {static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
        char* resolved = realpath(folder.c_str(), nullptr);
        key.finalPath = resolved != nullptr ? resolved : "";
        std::free(resolved);
        while (key.finalPath.size() > 1 && key.finalPath.back() == '/') {
            key.finalPath.pop_back();
        }
        return true;
    }

    std::string VolumeKey(const std::string& path) override {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            return path;
        }
        return std::to_string(static_cast<unsigned long long>(st.st_dev));
    }

    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override {
        struct statvfs vfs {};
        if (statvfs(path.c_str(), &vfs) != 0) {
            return false;
        }
        info.supportsCompression = false;
        const unsigned long cluster = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
        info.clusterSize = static_cast<std::uint32_t>(cluster);
        info.totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * cluster;
        return true;
    }

    bool IsCompressed(const std::string&) override { return false; }
    bool GetCompressedSize(const std::string&, std::uint64_t&) override { return false; }

    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        return OpenRegularFile(AT_FDCWD, path.c_str(), error);
    }

    std::unique_ptr<IOpenFolder> OpenFolder(const std::string& folder) override {
        const int fd = open(folder.empty() ? "." : folder.c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            return nullptr;
        }
        return std::make_unique<CPosixOpenFolder>(fd);
    }
};

}  // namespace

IFileSystem& SystemFileSystem() {
    static CPosixFileSystem system;
    return system;
}

}  // namespace tw
