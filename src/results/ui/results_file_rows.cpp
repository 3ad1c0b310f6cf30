#include "results/ui/results_file_rows.h"

#include "results/ui/result_page.h"

namespace tw {
namespace {

CResultList* ListOf(const CMainWindow& window, ResultListKind list) {
    CResultPage* page = window.ResultPage(TabOf(list));
    return page ? &page->GetList() : nullptr;
}

}  // namespace

bool AnyResultRows(const CMainWindow& window) {
    for (ResultListKind kind : kSavedListOrder) {
        const CResultList* list = ListOf(window, kind);
        if (list && list->Count() > 0)
            return true;
    }
    return false;
}

std::vector<SavedRow> SaveRows(const CMainWindow& window, ResultListKind kind) {
    std::vector<SavedRow> rows;
    const CResultList* list = ListOf(window, kind);
    if (!list)
        return rows;
    const bool withGroups = StoresGroupKey(kind);
    rows.reserve(list->Count());
    for (size_t row = 0; row < list->Count(); ++row)
        rows.push_back({list->FullPath(row), withGroups ? list->Rows().Row(row).groupKey : 0});
    return rows;
}

void LoadRows(CMainWindow& window, ResultListKind kind, const FoundRowBatch& rows) {
    CResultPage* page = window.ResultPage(TabOf(kind));
    if (!page)
        return;
    // The rows come in as the lists add paths, so they look as the lists always show paths.
    CResultList& list = page->GetList();
    list.Clear();
    list.AddPathRows(rows);
}

}  // namespace tw
