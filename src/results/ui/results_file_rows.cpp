#include "results/ui/results_file_rows.h"

#include <array>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_page.h"
#include "results/ui/result_pages.h"

namespace tw {
namespace {

struct Block {
    ResultListKind list;
    UINT caption;
};

// The result pages in the order their blocks stand in the file.
constexpr std::array<Block, kResultsFileBlocks> kBlocks = {{
    {ResultListKind::kDuplicates, IDS_SEARCH_IDENTICAL},
    {ResultListKind::kSize, IDS_SEARCH_BY_SIZE},
    {ResultListKind::kMask, IDS_SEARCH_BY_MASK},
    {ResultListKind::kDate, IDS_SEARCH_BY_DATE},
}};

CResultList* ListOf(IResultPages& pages, std::size_t block) {
    CResultPage* page = pages.PageOf(kBlocks[block].list);
    return page ? &page->GetList() : nullptr;
}

}  // namespace

bool AnyResultRows(IResultPages& pages) {
    for (std::size_t block = 0; block < kBlocks.size(); ++block) {
        const CResultList* list = ListOf(pages, block);
        if (list && list->Count() > 0)
            return true;
    }
    return false;
}

std::vector<PageRow> SaveRows(IResultPages& pages, std::size_t block) {
    std::vector<PageRow> rows;
    const CResultList* list = ListOf(pages, block);
    if (!list)
        return rows;
    const bool withGroups = kBlocks[block].list == ResultListKind::kDuplicates;
    rows.reserve(list->Count());
    for (size_t row = 0; row < list->Count(); ++row)
        rows.push_back({list->FullPath(row), withGroups ? list->Rows().Row(row).groupKey : 0});
    return rows;
}

std::string PageCaption(std::size_t block) {
    return Narrow(LoadText(kBlocks[block].caption));
}

void LoadRows(IResultPages& pages, std::size_t block, std::vector<LoadedRow> rows) {
    const ResultListKind kind = kBlocks[block].list;
    pages.ShowPage(kind);
    CResultPage* page = pages.PageOf(kind);
    if (!page)
        return;
    // The rows come in as the lists add paths, so they look as the lists always show paths.
    std::vector<PathRow> paths;
    paths.reserve(rows.size());
    for (LoadedRow& loaded : rows) {
        PathRow row;
        row.path = std::move(loaded.path);
        row.attributes = loaded.attributes;
        row.size = loaded.size;
        row.groupKey = loaded.groupKey;
        row.facts.listed = true;
        row.facts.compressed = loaded.compressed;
        row.facts.sizeOnDisk = loaded.sizeOnDisk;
        row.facts.timesKnown = true;
        row.facts.times = loaded.times;
        paths.push_back(std::move(row));
    }
    CResultList& list = page->GetList();
    list.Clear();
    list.AddPathRows(paths);
}

}  // namespace tw
