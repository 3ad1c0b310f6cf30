#pragma once
// What a result list learns from the file system about a path it is asked to list.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "results/file/saved_row.h"
#include "search/found_row.h"

namespace tw {

// The record of `path`, whose attributes and size the caller knows: its compressed mark, its
// size on disk and its times as the file system reports them now (times stay 0 when its status
// cannot be read). Nothing for what no list shows: a system folder, a path without a name.
std::optional<FileRecord> ReadPathRecord(IFileSystem& files, const std::string& path,
                                         std::uint32_t attributes, std::uint64_t size);

// A saved row of the list `kind` as its file is now; nothing when the file is gone or is not
// listed. Only the identical list keeps the group key.
std::optional<FoundRow> ReadSavedRow(IFileSystem& files, const SavedRow& saved,
                                     ResultListKind kind);

}  // namespace tw
