#include "results/operations/delete_walk.h"

#include "search/file_scanner.h"

namespace tw {
namespace {

// Clears the read-only bit so the entry can go; links keep theirs (it would reach the target).
void MakeWritable(IFileOperations& operations, const std::string& path) {
    std::uint32_t attributes = 0;
    if (!operations.GetAttributes(path, attributes))
        return;
    if ((attributes & kAttrReadOnly) && !(attributes & kAttrReparsePoint))
        operations.SetAttributes(path, attributes & ~static_cast<std::uint32_t>(kAttrReadOnly));
}

std::string WithSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() == kPathSeparator)
        return folder;
    return folder + kPathSeparator;
}

class CSourceWalk {
  public:
    CSourceWalk(IFileSystem& files, IFileOperations& operations, OperationProgress& progress)
        : files_(files), operations_(operations), progress_(progress) {}

    // False when the user cancelled.
    bool Delete(std::string source) {
        // "link\" would name what the link points to, not the link.
        while (source.size() > 1 && source.back() == kPathSeparator &&
               source[source.size() - 2] != ':')
            source.pop_back();
        DirEntry info;
        if (!files_.GetInfo(source, info))
            return true;  // gone already
        MakeWritable(operations_, source);
        const bool folder =
            (info.attributes & kAttrDirectory) && !(info.attributes & kAttrReparsePoint);
        if (!folder) {
            progress_.SetLine2(source);
            operations_.DeleteEntry(source);
            return true;
        }
        return DeleteFolder(source);
    }

  private:
    bool DeleteFolder(const std::string& source) {
        CFileScanner scanner(files_);
        const std::string root = WithSeparator(source);
        // Files first (links are listed as files and never entered), every depth.
        std::vector<std::string> entries;
        scanner.CollectEntries(root, "*.*", &entries, ListedFolders::kNone,
                               ListedDepth::kWholeTree);
        for (const std::string& path : entries) {
            progress_.SetLine2(path);
            MakeWritable(operations_, path);
            if (operations_.DeleteEntry(path) != 0)
                return !progress_.CancelRequested();  // the rest of this source stays
            if (progress_.CancelRequested())
                return false;
        }
        // Then the folders, deepest last-listed first, so each is empty when its turn comes.
        entries.clear();
        scanner.CollectEntries(root, "*.*", &entries, ListedFolders::kAlso,
                               ListedDepth::kWholeTree);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            progress_.SetLine2(*it);
            MakeWritable(operations_, *it);
            DirEntry info;
            if (files_.GetInfo(*it, info)) {
                // Anything still here that is not a plain folder is left alone.
                if ((info.attributes & kAttrDirectory) && !(info.attributes & kAttrReparsePoint))
                    operations_.RemoveFolder(*it);
            }
            if (progress_.CancelRequested())
                return false;
        }
        operations_.RemoveFolder(source);
        return true;
    }

    IFileSystem& files_;
    IFileOperations& operations_;
    OperationProgress& progress_;
};

}  // namespace

DeleteWalkEnd RunDeleteWalk(const std::vector<std::string>& sources, IFileSystem& files,
                            IFileOperations& operations, OperationProgress& progress) {
    CSourceWalk walk(files, operations, progress);
    for (const std::string& source : sources) {
        if (!walk.Delete(source) || progress.CancelRequested())
            return DeleteWalkEnd::kCancelled;
        progress.Advance();
    }
    return DeleteWalkEnd::kFinished;
}

}  // namespace tw
