// Win32 backend of the file operations. Every path goes through the \\?\ form, so paths longer
// than 260 characters work too.
#include <windows.h>
#include <winioctl.h>

#include "platform/win32/raii.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"

namespace tw {
namespace {

// Some failures leave the last error at 0, and ERROR_GEN_FAILURE stops callers from taking that 0
// for success.
int LastError() {
    const DWORD error = GetLastError();
    return error ? static_cast<int>(error) : static_cast<int>(ERROR_GEN_FAILURE);
}

// Each method returns 0 or a Win32 error code, except GetAttributes, which returns a bool, and
// Compress, which can also return its kCompress results. SystemFileOperations hands out the single
// instance.
class CWin32FileOperations final : public IFileOperations {
  public:
    bool GetAttributes(const std::string& path, std::uint32_t& attributes) override {
        const DWORD value = GetFileAttributesW(ToLongPath(path).c_str());
        if (value == INVALID_FILE_ATTRIBUTES)
            return false;
        attributes = value;
        return true;
    }

    int SetAttributes(const std::string& path, std::uint32_t attributes) override {
        // An empty attribute set is written as FILE_ATTRIBUTE_NORMAL, the value that means no
        // other attribute is set.
        const DWORD value = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        return SetFileAttributesW(ToLongPath(path).c_str(), value) ? 0 : LastError();
    }

    // Deletes a file, or a junction or folder link as the link itself. A real folder is refused
    // with ERROR_DIRECTORY; RemoveFolder is for those.
    int DeleteEntry(const std::string& path) override {
        const std::wstring wide = ToLongPath(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return LastError();
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A junction or a folder link goes as a link; a real folder is not a file.
            if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                return ERROR_DIRECTORY;
            // RemoveDirectoryW on a reparse point removes the link and leaves the target folder's
            // contents alone.
            return RemoveDirectoryW(wide.c_str()) ? 0 : LastError();
        }
        return DeleteFileW(wide.c_str()) ? 0 : LastError();
    }

    int RemoveFolder(const std::string& path) override {
        return RemoveDirectoryW(ToLongPath(path).c_str()) ? 0 : LastError();
    }

    // Writes the entry's three times and its attributes back with the values they already hold.
    // FILE_FLAG_OPEN_REPARSE_POINT makes a link be rewritten itself rather than its target. The
    // attributes are read before the open and are set again only after the handle is closed.
    int RewriteStatus(const std::string& path) override {
        const std::wstring wide = ToLongPath(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return LastError();
        CFileHandle file(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                     nullptr));
        if (!file)
            return LastError();
        FILETIME created{}, accessed{}, written{};
        if (!GetFileTime(file.Get(), &created, &accessed, &written) ||
            !SetFileTime(file.Get(), &created, &accessed, &written))
            return LastError();
        file.Reset();
        return SetFileAttributesW(wide.c_str(), attributes) ? 0 : LastError();
    }

    // Reads the compression state first and returns kCompressAlready without changing anything
    // when the file is already compressed. Otherwise it sets the default format and reads the
    // state back. The result is kCompressUnchanged when the file system accepted the call but left
    // the file uncompressed, and kCompressDone otherwise.
    int Compress(const std::string& path) override {
        CFileHandle file(CreateFileW(ToLongPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file)
            return LastError();
        USHORT state = COMPRESSION_FORMAT_NONE;
        DWORD returned = 0;
        if (!DeviceIoControl(file.Get(), FSCTL_GET_COMPRESSION, nullptr, 0, &state, sizeof(state),
                             &returned, nullptr))
            return LastError();
        if (state != COMPRESSION_FORMAT_NONE)
            return kCompressAlready;
        USHORT format = COMPRESSION_FORMAT_DEFAULT;
        if (!DeviceIoControl(file.Get(), FSCTL_SET_COMPRESSION, &format, sizeof(format), nullptr, 0,
                             &returned, nullptr))
            return LastError();
        if (!DeviceIoControl(file.Get(), FSCTL_GET_COMPRESSION, nullptr, 0, &state, sizeof(state),
                             &returned, nullptr))
            return LastError();
        return state == COMPRESSION_FORMAT_NONE ? kCompressUnchanged : kCompressDone;
    }
};

}  // namespace

// One shared instance, built on first use; C++ makes that first construction thread-safe.
IFileOperations& SystemFileOperations() {
    static CWin32FileOperations operations;
    return operations;
}

}  // namespace tw
