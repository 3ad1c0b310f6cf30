/*
 * Links the result pages and the results file. Each function reaches a page's list through
 * IResultPages::PageOf and treats a kind without a page as having no rows.
 */
#include "results/ui/results_file_rows.h"

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_page.h"
#include "results/ui/result_pages.h"

namespace tw {
namespace {

// Null when the kind has no page, so each caller skips that list.
CResultList* ListOf(IResultPages& pages, ResultListKind kind) {
    CResultPage* page = pages.PageOf(kind);
    return page ? &page->GetList() : nullptr;
}

}  // namespace

bool AnyResultRows(IResultPages& pages) {
    for (ResultListKind kind : kSavedListOrder) {
        const CResultList* list = ListOf(pages, kind);
        if (list && list->Count() > 0)
            return true;
    }
    return false;
}

std::vector<SavedRow> SaveRows(IResultPages& pages, ResultListKind kind) {
    std::vector<SavedRow> rows;
    const CResultList* list = ListOf(pages, kind);
    if (!list)
        return rows;
    // Only kinds for which StoresGroupKey holds keep each row's group key; every other kind saves
    // 0.
    const bool withGroups = StoresGroupKey(kind);
    rows.reserve(list->Count());
    for (size_t row = 0; row < list->Count(); ++row)
        rows.push_back({list->FullPath(row), withGroups ? list->Rows().Row(row).groupKey : 0});
    return rows;
}

std::string PageCaption(ResultListKind kind) {
    switch (kind) {
        case ResultListKind::kMask:
            return Narrow(LoadText(IDS_SEARCH_BY_MASK));
        case ResultListKind::kSize:
            return Narrow(LoadText(IDS_SEARCH_BY_SIZE));
        case ResultListKind::kDuplicates:
            return Narrow(LoadText(IDS_SEARCH_IDENTICAL));
        case ResultListKind::kDate:
            return Narrow(LoadText(IDS_SEARCH_BY_DATE));
        case ResultListKind::kFind:
            return Narrow(LoadText(IDS_FIND));
    }
    // Reached only for a value outside the listed kinds.
    return "";
}

void LoadRows(IResultPages& pages, ResultListKind kind, const FoundRowBatch& rows) {
    // The page is brought forward before its list is looked up, so it comes to the front even when
    // there is no list to fill.
    pages.ShowPage(kind);
    CResultList* list = ListOf(pages, kind);
    if (!list)
        return;
    // The rows come in as the lists add paths, so they look as the lists always show paths.
    list->Clear();
    list->AddPathRows(rows);
}

}  // namespace tw
