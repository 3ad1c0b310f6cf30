/*
 * Writes a file atomically: Open creates a temp file with a unique name beside the target, after
 * RemoveLeftoverTempFiles has run on the target. Write appends to that temp file. Commit flushes
 * it, closes it and renames it over the target, so the target holds either its old contents or the
 * complete new ones. A temp file that is still open when the writer is destroyed is deleted, and
 * Commit deletes it itself when the close or the rename fails. Every method returns 0 or a Win32
 * error code. ReadWholeFile, MoveFileWithoutReplacing and IsAlreadyExistsError are companion
 * helpers that use the same long-path form.
 */
#include <windows.h>

#include <atomic>
#include <string>

#include "platform/atomic_file.h"
#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"

namespace tw {

// The temp path and its handle; the handle is valid only from a successful Open until Commit
// closes it.
struct CAtomicFileWriter::State {
    std::wstring tempPath;  // long-path form, ready for the W functions
    CFileHandle file;
};

namespace {

std::string TempPathFor(const std::string& target) {
    // One counter serves every writer in the process, and fetch_add is atomic, so two threads
    // never get the same number. With the process id this gives names such as
    // "a.txt.tw-4120-0.tmp" and then "a.txt.tw-4120-1.tmp".
    static std::atomic<unsigned> counter{0};
    return target + ".tw-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

int LastError() {
    return static_cast<int>(GetLastError());
}

}  // namespace

CAtomicFileWriter::CAtomicFileWriter(std::string targetPath)
    : targetPath_(std::move(targetPath)), state_(std::make_unique<State>()) {}

CAtomicFileWriter::~CAtomicFileWriter() {
    // A file still open here means Commit never closed it, so the write was abandoned. The handle
    // is closed before the temp file is deleted.
    if (state_->file) {
        state_->file.Reset();
        DeleteFileW(state_->tempPath.c_str());
    }
}

int CAtomicFileWriter::Open() {
    // A second Open while a file is open is refused, so the first temp file is not lost.
    if (state_->file)
        return ERROR_BUSY;
    RemoveLeftoverTempFiles(targetPath_);
    state_->tempPath = ToLongPath(TempPathFor(targetPath_));
    // CREATE_NEW fails on an existing name instead of overwriting it. Share mode 0 keeps every
    // other opener out while the file is written.
    state_->file.Reset(CreateFileW(state_->tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    return state_->file ? 0 : LastError();
}

int CAtomicFileWriter::Write(std::string_view bytes) {
    if (!state_->file)
        return ERROR_INVALID_HANDLE;
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so views larger than 1 GiB (2^30 bytes) go in pieces. A
        // 3.5 GiB view goes as three 1 GiB writes and one 0.5 GiB write when each write is
        // complete.
        const DWORD chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(state_->file.Get(), bytes.data(), chunk, &written, nullptr))
            return LastError();
        // A write that succeeds with 0 bytes would repeat forever, so it is reported as a fault.
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

int CAtomicFileWriter::Commit() {
    if (!state_->file)
        return ERROR_INVALID_HANDLE;
    // Flushing before the rename means the target never names a file whose data is still only in
    // the cache.
    if (!FlushFileBuffers(state_->file.Get()))
        return LastError();  // the destructor removes the file
    // The close is checked: a failed one may mean the data never reached the disk.
    if (!CloseHandle(state_->file.Release())) {
        const int error = LastError();
        DeleteFileW(state_->tempPath.c_str());
        return error;
    }
    const std::wstring target = ToLongPath(targetPath_);
    // REPLACE_EXISTING swaps the target in one rename, and WRITE_THROUGH returns only once the
    // move is on disk. On failure the target keeps its old contents.
    if (!MoveFileExW(state_->tempPath.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int error = LastError();
        DeleteFileW(state_->tempPath.c_str());
        return error;
    }
    return 0;
}

// Returns nullopt on failure and stores the Win32 code in *error when error is not null; on
// success it stores 0. Sharing every mode lets it read files that others hold open for writing or
// deleting.
std::optional<std::string> ReadWholeFile(const std::string& path, int* error) {
    const auto fail = [&](int code) -> std::optional<std::string> {
        if (error != nullptr)
            *error = code;
        return std::nullopt;
    };
    // Owned: the appends below may throw (out of memory) and the handle must not stay open.
    const CFileHandle file(CreateFileW(ToLongPath(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return fail(LastError());
    std::string content;
    LARGE_INTEGER size{};
    // The size is only a reservation hint. The loop reads until ReadFile returns 0 bytes, so a
    // file that changes length meanwhile is still read to its end. A failed size query or an empty
    // file simply skips the reserve.
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0) {
        content.reserve(static_cast<size_t>(size.QuadPart));
    }
    char buffer[65536];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr))
            return fail(LastError());
        if (count == 0)
            break;
        content.append(buffer, count);
    }
    if (error != nullptr)
        *error = 0;
    return content;
}

// Flags 0 make the move fail when `to` exists; that code is one IsAlreadyExistsError accepts.
int MoveFileWithoutReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(ToLongPath(from).c_str(), ToLongPath(to).c_str(), 0) ? 0 : LastError();
}

bool IsAlreadyExistsError(int error) {
    // Both codes count, because different calls report an existing name with one or the other.
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

}  // namespace tw
