#pragma once
// An observer that keeps every row a search reports, in order, and the passes it started.
#include <string>
#include <vector>

#include "search/search_observer.h"

namespace tw::test {

class CRecordingObserver final : public ISearchObserver {
  public:
    OperationProgress& Progress() override { return progress; }
    void HandOver(SearchPiece&& piece) override {
        if (const auto* pass = std::get_if<PassStarted>(&piece)) {
            passes.push_back(pass->list);
            return;
        }
        ++batches;
        for (auto& row : std::get<FoundRowBatch>(piece)) {
            rows.push_back(std::move(row));
        }
    }

    // The paths reported to `list`, in order.
    std::vector<std::string> Paths(ResultListKind list) const {
        std::vector<std::string> paths;
        for (const auto& row : rows) {
            if (row.list == list) {
                paths.push_back(row.record.path);
            }
        }
        return paths;
    }

    OperationProgress progress;
    std::vector<FoundRow> rows;
    std::vector<ResultListKind> passes;
    int batches = 0;
};

}  // namespace tw::test
