/*
 * Builds the FileRecord a result list stores for a path. Attributes and size come from the caller,
 * while the compressed mark, size on disk and times come from fresh file system queries.
 * ReadSavedRow does one status lookup for a saved path and passes its attributes and size on to
 * ReadPathRecord.
 */
#include "results/path_row.h"

#include "base/size_on_disk.h"

namespace tw {

std::optional<FileRecord> ReadPathRecord(IFileSystem& files, const std::string& path,
                                         std::uint32_t attributes, std::uint64_t size) {
    if ((attributes & kAttrDirectory) && (attributes & kAttrSystem))
        return std::nullopt;
    if (path.empty() || path.back() == kPathSeparator || path.back() == '/')
        return std::nullopt;
    FileRecord record;
    record.path = path;
    record.size = size;
    // Only the low byte is kept, so attribute bits above 0xFF are dropped from the record.
    record.attributes = static_cast<std::uint8_t>(attributes & 0xFF);
    record.compressed = files.IsCompressed(path) ? 1 : 0;
    std::uint64_t stored = size;
    if (record.compressed) {
        std::uint64_t compressedSize = 0;
        // If the compressed size cannot be read, the logical size stands as the stored size.
        if (files.GetCompressedSize(path, compressedSize))
            stored = compressedSize;
    }
    VolumeInfo volume;
    record.sizeOnDisk =
        SizeOnDisk(stored, files.GetVolumeInfo(path, volume) ? volume.clusterSize : 0);
    DirEntry info;
    if (files.GetInfo(path, info)) {
        record.creation = info.times.creation;
        record.lastAccess = info.times.lastAccess;
        record.lastWrite = info.times.lastWrite;
    }
    return record;
}

std::optional<FoundRow> ReadSavedRow(IFileSystem& files, const SavedRow& saved,
                                     ResultListKind kind) {
    DirEntry info;
    if (!files.GetInfo(saved.path, info))
        return std::nullopt;
    auto record = ReadPathRecord(files, saved.path, info.attributes, info.size);
    if (!record)
        return std::nullopt;
    return FoundRow{std::move(*record), kind, StoresGroupKey(kind) ? saved.groupKey : 0};
}

}  // namespace tw
