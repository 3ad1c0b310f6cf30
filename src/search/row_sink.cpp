#include "search/row_sink.h"

namespace tw {

const char* ResultListName(ResultListKind list) {
    switch (list) {
        case ResultListKind::kMask:
            return "mask";
        case ResultListKind::kSize:
            return "size";
        case ResultListKind::kDuplicates:
            return "duplicates";
        case ResultListKind::kDate:
            return "date";
        case ResultListKind::kFind:
            return "find";
    }
    return "";
}

void CRowSink::Add(const FileRecord& record, ResultListKind list, std::uint32_t groupKey,
                   bool highlighted) {
    FoundRow row;
    row.path = record.path;
    row.size = record.size;
    row.sizeOnDisk = record.sizeOnDisk;
    row.creation = record.creation;
    row.lastAccess = record.lastAccess;
    row.lastWrite = record.lastWrite;
    row.groupKey = groupKey;
    row.attributes = record.attributes;
    row.compressed = record.compressed != 0;
    row.highlighted = highlighted;
    row.list = list;
    auto& totals = totals_[static_cast<std::size_t>(list)];
    ++totals.rows;
    totals.sizeOnDisk += record.sizeOnDisk;
    pending_.push_back(std::move(row));
    if (pending_.size() >= batchSize_) {
        Flush();
    }
}

void CRowSink::Flush() {
    if (!pending_.empty()) {
        FoundRowBatch batch;
        batch.swap(pending_);
        observer_.HandOver(std::move(batch));
    }
}

}  // namespace tw
