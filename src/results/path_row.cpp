#include "results/path_row.h"

#include "results/row_colours.h"

namespace tw {

PathRowFacts ReadPathRowFacts(IFileSystem& files, const std::string& path, std::uint32_t attributes,
                              std::uint64_t size) {
    PathRowFacts facts;
    if ((attributes & kAttrDirectory) && (attributes & kAttrSystem))
        return facts;
    if (path.empty() || path.back() == kPathSeparator || path.back() == '/')
        return facts;
    facts.listed = true;
    facts.compressed = files.IsCompressed(path);
    VolumeInfo volume;
    const std::uint64_t cluster = files.GetVolumeInfo(path, volume) ? volume.clusterSize : 0;
    std::uint64_t stored = size;
    if (facts.compressed) {
        std::uint64_t compressedSize = 0;
        if (files.GetCompressedSize(path, compressedSize))
            stored = compressedSize;
    }
    facts.sizeOnDisk = RoundToClusters(size, stored, cluster);
    DirEntry info;
    if (files.GetInfo(path, info)) {
        facts.timesKnown = true;
        facts.times = info.times;
    }
    return facts;
}

}  // namespace tw
