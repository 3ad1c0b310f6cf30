/*
 * Counts each row into its list's totals as it is added, so Totals includes rows still pending.
 * Rows are handed over whenever batchSize_ have gathered or Flush is called.
 */
#include "search/row_sink.h"

namespace tw {

void CRowSink::Add(const FileRecord& record, ResultListKind list, std::uint32_t groupKey,
                   bool highlighted) {
    auto& totals = totals_[static_cast<std::size_t>(list)];
    ++totals.rows;
    totals.sizeOnDisk += record.sizeOnDisk;
    pending_.push_back({record, list, groupKey, highlighted});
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
