#pragma once
// Collects the rows a pass reports and hands them to the observer in batches, counting what
// each list received for the statistics.
#include <array>
#include <cstdint>

#include "search/file_record.h"
#include "search/search_observer.h"

namespace tw {

struct ListTotals {
    std::uint64_t rows = 0;
    std::uint64_t sizeOnDisk = 0;
};

class CRowSink {
  public:
    explicit CRowSink(ISearchObserver& observer, std::size_t batchSize = 512)
        : observer_(observer), batchSize_(batchSize) {}
    ~CRowSink() { Flush(); }
    CRowSink(const CRowSink&) = delete;
    CRowSink& operator=(const CRowSink&) = delete;

    void Add(const FileRecord& record, ResultListKind list, std::uint32_t groupKey = 0,
             bool highlighted = false);
    void Flush();

    const ListTotals& Totals(ResultListKind list) const {
        return totals_[static_cast<std::size_t>(list)];
    }

  private:
    ISearchObserver& observer_;
    std::size_t batchSize_;
    FoundRowBatch pending_;
    std::array<ListTotals, kResultListKindCount> totals_{};
};

}  // namespace tw
