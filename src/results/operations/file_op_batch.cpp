/*
 * Collects the paths of one shell file operation. Execute then packs them into double-zero lists
 * inside a single ShellRequest. Execute refuses to run until SetUp has been called, and Reset
 * returns every field to its default so the batch can be reused.
 */
#include "results/operations/file_op_batch.h"

namespace tw {

// Each path is followed by a zero and one more zero closes the list, so {"a","b"} gives
// "a\0b\0\0".
std::string DoubleZeroList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths) {
        list += path;
        list += '\0';
    }
    list += '\0';
    return list;
}

void CFileOpBatch::Reset() {
    sources_.clear();
    destinations_.clear();
    progressTitle_.clear();
    operation_ = ShellOperation::kDelete;
    owner_ = 0;
    flags_ = 0;
    setUp_ = false;
    called_ = false;
    result_ = ShellResult{};
}

void CFileOpBatch::SetUp(ShellOperation operation, std::uintptr_t owner, std::uint32_t flags) {
    operation_ = operation;
    owner_ = owner;
    flags_ = flags;
    setUp_ = true;
}

bool CFileOpBatch::Execute(IShellFileOperation& shell) {
    // Refusing here leaves called_ false and the previous result in place.
    if (!setUp_ || sources_.empty())
        return false;
    ShellRequest request;
    request.operation = operation_;
    request.owner = owner_;
    request.flags = flags_;
    request.progressTitle = progressTitle_;
    request.sources = DoubleZeroList(sources_);
    // Delete ignores destinations. Other operations need one destination for all sources or one
    // per source: 3 sources with 2 destinations return false without calling the shell.
    if (operation_ != ShellOperation::kDelete) {
        const size_t count = destinations_.size();
        if (count != 1 && count != sources_.size())
            return false;
        request.destinations = DoubleZeroList(destinations_);
        // More than one destination means one per source, which the multi-destination flag tells
        // the shell.
        if (count > 1)
            request.flags |= kShellMultiDestFiles;
    }
    result_ = shell.Run(request);
    called_ = true;
    // Only the code decides the return value; the aborted flag stays readable through LastResult.
    return result_.code == 0;
}

}  // namespace tw
