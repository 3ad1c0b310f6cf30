#pragma once
// The sources and destinations of one shell file operation (delete, copy, move or rename) and
// the request that runs it. The shell call itself sits behind IShellFileOperation.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

enum class ShellOperation { kMove = 1, kCopy = 2, kDelete = 3, kRename = 4 };

// Flags of the shell request, with the values the shell itself uses.
enum ShellOperationFlag : std::uint32_t {
    kShellMultiDestFiles = 0x0001,
    kShellAllowUndo = 0x0040,
    kShellWantNukeWarning = 0x4000,
};

struct ShellRequest {
    ShellOperation operation = ShellOperation::kDelete;
    std::uintptr_t owner = 0;  // the window that owns the shell's own dialogs
    std::uint32_t flags = 0;
    std::string progressTitle;
    // Both lists double-zero terminated, as the shell takes them.
    std::string sources;
    std::string destinations;
};

struct ShellResult {
    int code = 0;
    bool aborted = false;
};

class IShellFileOperation {
  public:
    virtual ~IShellFileOperation() = default;
    virtual ShellResult Run(const ShellRequest& request) = 0;
};

class CFileOpBatch {
  public:
    void Reset();
    void AddSource(std::string path) { sources_.push_back(std::move(path)); }
    void AddDestination(std::string path) { destinations_.push_back(std::move(path)); }
    void SetUp(ShellOperation operation, std::uintptr_t owner, std::uint32_t flags);

    // Runs the request through `shell`; true when the shell was called and returned 0.
    bool Execute(IShellFileOperation& shell);

    const std::vector<std::string>& Sources() const { return sources_; }
    const std::vector<std::string>& Destinations() const { return destinations_; }
    bool IsSetUp() const { return setUp_; }
    bool ShellCalled() const { return called_; }
    const ShellResult& LastResult() const { return result_; }

  private:
    std::vector<std::string> sources_;
    std::vector<std::string> destinations_;
    std::string progressTitle_;
    ShellOperation operation_ = ShellOperation::kDelete;
    std::uintptr_t owner_ = 0;
    std::uint32_t flags_ = 0;
    bool setUp_ = false;
    bool called_ = false;
    ShellResult result_;
};

// "a\0b\0\0": the list form the shell takes.
std::string DoubleZeroList(const std::vector<std::string>& paths);

}  // namespace tw
