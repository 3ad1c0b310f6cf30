/*
 * Writes a file through a temporary file beside the target, so the target holds either its old
 * content or the complete new content. Open creates the temporary exclusively, Write sends all the
 * bytes, and Commit syncs, closes and renames the temporary over the target, then syncs the
 * folder. A writer that is destroyed while its temporary is still open closes and deletes it,
 * which leaves the target unchanged. The file also reads a whole file and moves a file without
 * replacing an existing name; every result is 0 or an errno value.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/atomic_file.h"

namespace tw {

struct CAtomicFileWriter::State {
    std::string tempPath;
    int fd = -1;
};

namespace {

// For target "a.cfg", process 4120 and counter 0, the name is "a.cfg.tw-4120-0.tmp". The process
// id and the per-process atomic counter keep concurrent writers on different names.
std::string TempPathFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tw-" + std::to_string(static_cast<long>(getpid())) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

// The folder holding `path`, so the rename itself can be made durable.
std::string FolderOf(const std::string& path) {
    // "a/b/c" gives "a/b", "file" gives ".", and "/file" gives "/".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Retries only on EINTR and otherwise returns errno. Commit needs this result because a failed
// close can mean that written data was lost.
int CloseKeepingError(int fd) {
    while (close(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

}  // namespace

CAtomicFileWriter::CAtomicFileWriter(std::string targetPath)
    : targetPath_(std::move(targetPath)), state_(std::make_unique<State>()) {}

CAtomicFileWriter::~CAtomicFileWriter() {
    if (state_->fd >= 0) {
        close(state_->fd);
        unlink(state_->tempPath.c_str());
    }
}

// EBUSY keeps each writer to one open temporary at a time. O_EXCL makes an existing file of that
// name fail with EEXIST instead of being truncated.
int CAtomicFileWriter::Open() {
    if (state_->fd >= 0)
        return EBUSY;
    RemoveLeftoverTempFiles(targetPath_);
    state_->tempPath = TempPathFor(targetPath_);
    const int fd = open(state_->tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    state_->fd = fd;
    return 0;
}

// write may take only part of the buffer, so the loop moves past what was written and tries again.
// Returns EBADF before Open or after Commit.
int CAtomicFileWriter::Write(std::string_view bytes) {
    if (state_->fd < 0)
        return EBADF;
    while (!bytes.empty()) {
        const ssize_t written = write(state_->fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// fsync runs before the rename so the data reaches the disk before the target name points at it.
// fd becomes -1 before close so the destructor never closes it a second time, and from then on
// each failure deletes the temporary itself.
int CAtomicFileWriter::Commit() {
    if (state_->fd < 0)
        return EBADF;
    if (fsync(state_->fd) != 0)
        return errno;  // the destructor removes the temporary file
    const int fd = state_->fd;
    state_->fd = -1;
    if (const int error = CloseKeepingError(fd); error != 0) {
        unlink(state_->tempPath.c_str());
        return error;
    }
    if (rename(state_->tempPath.c_str(), targetPath_.c_str()) != 0) {
        const int error = errno;
        unlink(state_->tempPath.c_str());
        return error;
    }
    // Best effort: make the new directory entry durable too.
    const int folder = open(FolderOf(targetPath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return 0;
}

// The file size only reserves space. Reading continues until read returns 0, so a file that grows
// while it is read is still read to its end. On success *error becomes 0.
std::optional<std::string> ReadWholeFile(const std::string& path, int* error) {
    const auto fail = [&](int code) -> std::optional<std::string> {
        if (error != nullptr)
            *error = code;
        return std::nullopt;
    };
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    std::string content;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            close(fd);
            return fail(code);
        }
        if (count == 0)
            break;
        content.append(buffer, static_cast<size_t>(count));
    }
    close(fd);
    if (error != nullptr)
        *error = 0;
    return content;
}

// After a successful link the file has both names. If unlinking `from` fails, the new name is
// removed again so the file stays only under `from`.
int MoveFileWithoutReplacing(const std::string& from, const std::string& to) {
    // A hard link fails when the name exists, so nothing is ever replaced. File systems
    // without hard links get a check before the rename instead.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno != EPERM && errno != EOPNOTSUPP)
            return errno;
        if (access(to.c_str(), F_OK) == 0)
            return EEXIST;
        return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        return error;
    }
    return 0;
}

// Lets callers test for "already exists" without using errno names.
bool IsAlreadyExistsError(int error) {
    return error == EEXIST;
}

}  // namespace tw
