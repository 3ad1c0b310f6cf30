// Win32 backend of the file-system interface: W functions only, long paths through \\?\.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/file_system.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {
namespace {

// Joins the two 32-bit halves into one 64-bit count, with the high half shifted up by 32 bits.
FileTime ToFileTime(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The size is forced to 0 for folders, whatever the system reports for them.
void FillEntry(DirEntry& entry, DWORD attributes, DWORD sizeHigh, DWORD sizeLow,
               const FILETIME& creation, const FILETIME& lastAccess, const FILETIME& lastWrite) {
    entry.attributes = attributes;
    entry.size = (attributes & FILE_ATTRIBUTE_DIRECTORY)
                     ? 0
                     : (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    entry.times.creation = ToFileTime(creation);
    entry.times.lastAccess = ToFileTime(lastAccess);
    entry.times.lastWrite = ToFileTime(lastWrite);
}

// The last access time of an open file as it was before we read it. Wine ignores the "do not
// update" setting of a handle, so the time read at the open is written back at the close.
class CAccessTimeKeeper {
  public:
    // `handle` needs FILE_WRITE_ATTRIBUTES for the restore; without it pass `keep` false.
    CAccessTimeKeeper(HANDLE handle, bool keep) : handle_(handle) {
        // The time is known only when keeping was asked for and the read succeeded; otherwise the
        // destructor does nothing.
        known_ = keep && GetFileTime(handle_, nullptr, &before_, nullptr) != 0;
    }
    ~CAccessTimeKeeper() {
        FILETIME now{};
        if (!known_ || !GetFileTime(handle_, nullptr, &now, nullptr)) {
            return;
        }
        // The time is written back only when it has changed, so an untouched file gets no extra
        // write.
        if (now.dwLowDateTime != before_.dwLowDateTime ||
            now.dwHighDateTime != before_.dwHighDateTime) {
            SetFileTime(handle_, nullptr, &before_, nullptr);
        }
    }
    CAccessTimeKeeper(const CAccessTimeKeeper&) = delete;
    CAccessTimeKeeper& operator=(const CAccessTimeKeeper&) = delete;

  private:
    HANDLE handle_;
    FILETIME before_{};
    bool known_ = false;
};

// Owns the handle. handle_ is declared before accessTime_, so it is set up first and closed last,
// after the keeper has restored the time.
class CWin32FileReader final : public IFileReader {
  public:
    CWin32FileReader(CFileHandle handle, bool keepAccessTime)
        : handle_(std::move(handle)), accessTime_(handle_.Get(), keepAccessTime) {}

    // Fills up to `size` bytes, looping because ReadFile can return fewer than asked and takes at
    // most a DWORD count. It returns fewer than `size` only at end of file, and -1 on any read
    // error, even if bytes were read earlier in the same call.
    std::int64_t Read(char* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const DWORD want = static_cast<DWORD>(
                std::min<std::size_t>(size - done, static_cast<std::size_t>(1) << 30));
            DWORD got = 0;
            if (!ReadFile(handle_.Get(), buffer + done, want, &got, nullptr)) {
                return -1;
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
        return static_cast<std::int64_t>(done);
    }

    // The offset counts from the start of the file.
    bool Seek(std::uint64_t offset) override {
        LARGE_INTEGER distance;
        distance.QuadPart = static_cast<LONGLONG>(offset);
        return SetFilePointerEx(handle_.Get(), distance, nullptr, FILE_BEGIN) != 0;
    }

    // Holds its default value when the file's information could not be read at the open.
    FileIdentity Identity() const override { return identity_; }
    void SetIdentity(FileIdentity identity) { identity_ = identity; }

  private:
    CFileHandle handle_;
    CAccessTimeKeeper accessTime_;  // after the handle: restores the time before it closes
    FileIdentity identity_;
};

// The root folder of the volume holding `path` ("C:\", "\\server\share\").
std::wstring VolumeRoot(const std::string& path) {
    // The volume root is never longer than the path plus a separator and a terminator. If the call
    // fails, the first three characters are used instead, so "C:\x\y" gives "C:\".
    const std::wstring wide = ToLongPath(path);
    std::wstring root(wide.size() + 2, L'\0');
    if (GetVolumePathNameW(wide.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
        root.resize(wcslen(root.c_str()));
        return root;
    }
    return Widen(path.substr(0, 3));
}

class CWin32FileSystem final : public IFileSystem {
  public:
    bool ListsConcurrently() const override { return true; }

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        // The pattern is appended directly, so `folder` must end in a separator: "C:\data\" with
        // "*" gives "C:\data\*". FindExInfoBasic skips the short 8.3 names, and LARGE_FETCH asks
        // for bigger batches.
        const std::wstring query = ToLongPath(folder + std::string(pattern));
        WIN32_FIND_DATAW data;
        const CFindHandle find(FindFirstFileExW(query.c_str(), FindExInfoBasic, &data,
                                                FindExSearchNameMatch, nullptr,
                                                FIND_FIRST_EX_LARGE_FETCH));
        if (!find) {
            const DWORD error = GetLastError();
            // A pattern that matches nothing is an empty listing, not an error. Other failures,
            // such as a missing folder or denied access, return their code.
            return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(error);
        }
        DirEntry entry;
        do {
            const wchar_t* name = data.cFileName;
            if ((name[0] == L'.' && name[1] == L'\0') ||
                (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0')) {
                // In a do-while, continue jumps to the condition, so FindNextFileW still moves on
                // to the next name.
                continue;
            }
            // The same entry object is reused for every callback, so a callback must copy whatever
            // it keeps.
            entry.name = Narrow(name);
            FillEntry(entry, data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                      data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime);
            // A callback that returns false ends the listing with 0.
            if (!onEntry(entry)) {
                return 0;
            }
        } while (FindNextFileW(find.Get(), &data));
        // A folder whose reading failed part way may hold more than was listed.
        const DWORD error = GetLastError();
        // ERROR_NO_MORE_FILES is the normal end of a listing.
        return error == ERROR_NO_MORE_FILES ? 0 : static_cast<int>(error);
    }

    // The name is the text after the last slash or backslash, so "C:\a\b.txt" gives "b.txt". A
    // path that ends in a separator gives an empty name.
    bool GetInfo(const std::string& path, DirEntry& info) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(ToLongPath(path).c_str(), GetFileExInfoStandard, &data)) {
            return false;
        }
        FillEntry(info, data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                  data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime);
        const auto slash = path.find_last_of("\\/");
        info.name = slash == std::string::npos ? path : path.substr(slash + 1);
        return true;
    }

    bool ResolveFolder(const std::string& folder, FolderKey& key) override {
        std::wstring wide = ToLongPath(folder);
        // "C:\x\" opens as "C:\x"; a drive root keeps its separator ("C:" is not the root).
        if (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/') &&
            wide[wide.size() - 2] != L':')
            wide.pop_back();
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, and attribute access
        // is all the queries below need.
        CFileHandle handle(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                       nullptr));
        BY_HANDLE_FILE_INFORMATION information;
        // A path that names a file, not a folder, fails here just as a missing path does.
        if (!handle || !GetFileInformationByHandle(handle.Get(), &information) ||
            !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return false;
        }
        // The volume serial number and file index identify the folder however it is reached. For
        // example, two paths through a link to the same folder give equal keys.
        key.identity.volume = information.dwVolumeSerialNumber;
        key.identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                             information.nFileIndexLow;
        // 32768 characters is the longest path the system allows.
        std::wstring resolved(32768, L'\0');
        const DWORD length = GetFinalPathNameByHandleW(handle.Get(), resolved.data(),
                                                       static_cast<DWORD>(resolved.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0 || length >= resolved.size()) {
            key.finalPath.clear();
            return true;  // the identity alone still names it
        }
        resolved.resize(length);
        // The prefix is stripped: "\\?\C:\Data" becomes "C:\Data", and "\\?\UNC\srv\sh\x" becomes
        // "\\srv\sh\x".
        if (resolved.starts_with(L"\\\\?\\UNC\\"))
            resolved = L"\\\\" + resolved.substr(8);
        else if (resolved.starts_with(L"\\\\?\\"))
            resolved.erase(0, 4);
        // Trailing separators go even from a drive root, so "C:\" ends as "C:".
        while (resolved.size() > 1 && resolved.back() == L'\\')
            resolved.pop_back();
        key.finalPath = Narrow(resolved);
        return true;
    }

    // Paths on the same volume map to the same root, and so to the same key.
    std::string VolumeKey(const std::string& path) override { return Narrow(VolumeRoot(path)); }

    // supportsCompression is false both when the volume lacks compression and when the query
    // fails. It is already written before a failure of GetDiskFreeSpaceW returns false. totalBytes
    // is left unchanged when GetDiskFreeSpaceExW fails.
    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override {
        const std::wstring root = VolumeRoot(path);
        DWORD flags = 0;
        info.supportsCompression =
            GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
            (flags & FILE_FILE_COMPRESSION) != 0;
        DWORD sectorsPerCluster = 0;
        DWORD bytesPerSector = 0;
        DWORD freeClusters = 0;
        DWORD totalClusters = 0;
        if (!GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                               &totalClusters)) {
            return false;
        }
        // For example, 8 sectors per cluster at 512 bytes each gives 4096 bytes per cluster.
        info.clusterSize = sectorsPerCluster * bytesPerSector;
        ULARGE_INTEGER total{};
        if (GetDiskFreeSpaceExW(root.c_str(), nullptr, &total, nullptr)) {
            info.totalBytes = total.QuadPart;
        }
        return true;
    }

    // Returns false both for "not compressed" and for "could not ask".
    bool IsCompressed(const std::string& path) override {
        // Attribute access is enough to ask; the file's read-only attribute is left alone.
        CFileHandle file(CreateFileW(
            ToLongPath(path).c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file) {
            return false;
        }
        USHORT state = COMPRESSION_FORMAT_NONE;
        DWORD returned = 0;
        if (!DeviceIoControl(file.Get(), FSCTL_GET_COMPRESSION, nullptr, 0, &state, sizeof(state),
                             &returned, nullptr)) {
            return false;
        }
        return state != COMPRESSION_FORMAT_NONE;
    }

    bool GetCompressedSize(const std::string& path, std::uint64_t& size) override {
        DWORD high = 0;
        const DWORD low = GetCompressedFileSizeW(ToLongPath(path).c_str(), &high);
        // 0xFFFFFFFF is also a valid low half: a size of 0x1FFFFFFFF comes back as low 0xFFFFFFFF
        // with high 1. Only the last error tells a real failure apart.
        if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
            return false;
        }
        size = (static_cast<std::uint64_t>(high) << 32) | low;
        return true;
    }

    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        const std::wstring wide = ToLongPath(path);
        // Write-attributes access lets us keep the last access time; a read-only medium or a
        // restricted file refuses it, and then plain read access is the fallback. Sharing allows
        // other readers only, so a file that someone is writing is not compared half-written.
        bool keepsAccessTime = true;
        CFileHandle handle(CreateFileW(wide.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!handle) {
            const DWORD first = GetLastError();
            // Only "access denied" and "write protected" lead to the plain-read retry. Other
            // errors, such as a missing file or a sharing conflict, are returned at once.
            if (first != ERROR_ACCESS_DENIED && first != ERROR_WRITE_PROTECT) {
                if (error) {
                    *error = static_cast<int>(first);
                }
                return nullptr;
            }
            keepsAccessTime = false;
            handle.Reset(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            if (!handle) {
                if (error) {
                    *error = static_cast<int>(GetLastError());
                }
                return nullptr;
            }
        }
        // The time is taken before the first read and before the "do not update" setting, which
        // Windows honours and Wine ignores (the reader writes the time back when it closes).
        const HANDLE file = handle.Get();  // owned by the reader from here on
        auto reader = std::make_unique<CWin32FileReader>(std::move(handle), keepsAccessTime);
        if (keepsAccessTime) {
            // All bits set: the system does not update the last access time through this handle.
            FILETIME keep;
            keep.dwLowDateTime = 0xFFFFFFFF;
            keep.dwHighDateTime = 0xFFFFFFFF;
            SetFileTime(file, nullptr, &keep, nullptr);
        }
        BY_HANDLE_FILE_INFORMATION information;
        // When this query fails, the reader's identity keeps its default value.
        if (GetFileInformationByHandle(file, &information)) {
            reader->SetIdentity({information.dwVolumeSerialNumber,
                                 (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                                     information.nFileIndexLow});
        }
        if (error) {
            *error = 0;
        }
        return reader;
    }
};

}  // namespace

// One shared instance, built on first use; C++ makes that first construction thread-safe.
IFileSystem& SystemFileSystem() {
    static CWin32FileSystem system;
    return system;
}

}  // namespace tw
