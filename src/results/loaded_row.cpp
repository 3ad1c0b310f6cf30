/*
 * Rebuilds a saved row from the file's current state. It gives nothing when GetInfo fails or
 * ReadPathRowFacts reports the path as not listed. Otherwise it takes info's size and attributes,
 * and the facts' times when known, else info's.
 */
#include "results/loaded_row.h"

#include "results/path_row.h"

namespace tw {

std::optional<LoadedRow> ReadLoadedRow(IFileSystem& files, const std::string& path,
                                       std::uint32_t groupKey) {
    DirEntry info;
    if (!files.GetInfo(path, info))
        return std::nullopt;
    const PathRowFacts facts = ReadPathRowFacts(files, path, info.attributes, info.size);
    if (!facts.listed)
        return std::nullopt;
    LoadedRow row;
    row.path = path;
    row.size = info.size;
    row.sizeOnDisk = facts.sizeOnDisk;
    row.times = facts.timesKnown ? facts.times : info.times;
    row.attributes = info.attributes;
    row.groupKey = groupKey;
    row.compressed = facts.compressed;
    return row;
}

}  // namespace tw
