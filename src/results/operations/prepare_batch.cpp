/*
 * Decides which checked rows a file operation takes and which it refuses. Each path is looked up
 * once. Taken files go into sources at once, while folders wait and are appended after every file,
 * with sourceRows staying parallel to sources.
 */
#include "results/operations/prepare_batch.h"

namespace tw {

std::size_t Utf16Length(const std::string& utf8) {
    std::size_t length = 0;
    for (unsigned char c : utf8) {
        // Counts every byte that starts a character, so "é" (C3 A9) gives 1 and a four-byte
        // character gives 2.
        if ((c & 0xC0) != 0x80)
            ++length;
        if (c >= 0xF0)
            ++length;  // outside the basic plane: a surrogate pair
    }
    return length;
}

PreparedBatch PrepareBatch(const std::vector<CheckedRow>& rows, IFileSystem& files,
                           IFileOperations& operations, std::size_t shellPathLimit) {
    PreparedBatch batch;
    std::vector<const CheckedRow*> folders;
    for (const CheckedRow& row : rows) {
        DirEntry info;
        // Rows whose status cannot be read are neither taken nor listed as refused.
        if (!files.GetInfo(row.path, info))
            continue;
        // This is tested before the folder test, so a long folder path is refused too.
        if (shellPathLimit && Utf16Length(row.path) > shellPathLimit) {
            batch.refusedRows.push_back(row.row);
            continue;
        }
        const bool link = (info.attributes & kAttrReparsePoint) != 0;
        if ((info.attributes & kAttrDirectory) && !link) {
            if (info.attributes & kAttrSystem)
                batch.refusedRows.push_back(row.row);
            else
                folders.push_back(&row);
            continue;
        }
        if (!(info.attributes & kAttrReadOnly) && !link &&
            operations.RewriteStatus(row.path) != 0) {
            batch.refusedRows.push_back(row.row);
            continue;
        }
        batch.sources.push_back(row.path);
        batch.sourceRows.push_back(row.row);
    }
    for (const CheckedRow* row : folders) {
        batch.sources.push_back(row->path);
        batch.sourceRows.push_back(row->row);
    }
    return batch;
}

}  // namespace tw
