// POSIX backend of the file operations: native tests and the command-line tools on Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace tw {
namespace {

// Each int method returns 0 or the errno value of the call that failed.
class CPosixFileOperations final : public IFileOperations {
  public:
    bool GetAttributes(const std::string& path, std::uint32_t& attributes) override {
        DirEntry info;
        if (!SystemFileSystem().GetInfo(path, info))
            return false;
        attributes = info.attributes;
        return true;
    }

    // Only the read-only bit is used. When it is set, all three write bits are cleared (0644
    // becomes 0444). When it is clear, only owner write is added (0444 becomes 0644).
    int SetAttributes(const std::string& path, std::uint32_t attributes) override {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            return errno;
        if (S_ISLNK(status.st_mode))
            return 0;  // a link has no mode of its own to change
        mode_t mode = status.st_mode & 07777;
        mode =
            (attributes & kAttrReadOnly) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
        return chmod(path.c_str(), mode) == 0 ? 0 : errno;
    }

    // Refuses a folder with EISDIR; folders go through RemoveFolder. lstat makes a link itself the
    // thing that is deleted.
    int DeleteEntry(const std::string& path) override {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            return errno;
        if (S_ISDIR(status.st_mode))
            return EISDIR;
        return unlink(path.c_str()) == 0 ? 0 : errno;
    }

    int RemoveFolder(const std::string& path) override {
        return rmdir(path.c_str()) == 0 ? 0 : errno;
    }

    // Writes back the file's own access and modification times, so the content is never touched.
    // Anything that is not a plain file gives 0 without a change.
    int RewriteStatus(const std::string& path) override {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            return errno;
        if (!S_ISREG(status.st_mode))
            return 0;
        // Writing the times back needs write access, as on Windows.
        if (access(path.c_str(), W_OK) != 0)
            return errno;
        const struct timespec times[2] = {status.st_atim, status.st_mtim};
        return utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    }

    // There is no compression here, so this always returns ENOTSUP.
    int Compress(const std::string&) override { return ENOTSUP; }
};

}  // namespace

// One shared instance, built on the first call.
IFileOperations& SystemFileOperations() {
    static CPosixFileOperations operations;
    return operations;
}

}  // namespace tw
