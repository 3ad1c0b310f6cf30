#pragma once
// Settings and results files are written to a temporary file beside the target and moved into
// place only when complete, so a failed or cancelled write leaves the previous file as it was.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class CAtomicFileWriter {
  public:
    explicit CAtomicFileWriter(std::string targetPath);
    ~CAtomicFileWriter();  // discards the temporary file unless Commit succeeded
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // Each returns 0 or the operating system's error code.
    int Open();                         // creates the temporary file beside the target
    int Write(std::string_view bytes);  // appends
    int Commit();                       // flushes, closes and replaces the target

  private:
    struct State;
    std::string targetPath_;
    std::unique_ptr<State> state_;
};

// Writes the whole file at once through CAtomicFileWriter; 0 or the OS error code.
int WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a file, or nothing (with the OS error code in *error) when it cannot be
// read.
std::optional<std::string> ReadWholeFile(const std::string& path, int* error = nullptr);

// Renames a file, failing when `to` exists; 0 or the OS error code.
int MoveFileWithoutReplacing(const std::string& from, const std::string& to);
// True for the error code of a target that exists already.
bool IsAlreadyExistsError(int error);

// Removes the temporary files that writers for `targetPath` left behind when their process
// ended in the middle of a write ("X.tw-PID-N.tmp" whose process no longer runs). Files of a
// process that still runs, this one included, are left alone. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::string& targetPath);

// The process number in the name of a temporary file of a writer for the file named
// `targetName`, or nothing when `name` is not one.
std::optional<unsigned long> LeftoverTempOwner(std::string_view targetName, std::string_view name);

}  // namespace tw
