#include "results/ui/results_file_rows.h"

#include "results/path_row.h"
#include "results/ui/result_page.h"

namespace tw {
namespace {

CResultList* ListOf(const CMainWindow& window, Tab tab) {
    CResultPage* page = window.ResultPage(tab);
    return page ? &page->GetList() : nullptr;
}

}  // namespace

bool AnyResultRows(const CMainWindow& window) {
    for (Tab tab : kResultsFileTabs) {
        const CResultList* list = ListOf(window, tab);
        if (list && list->Count() > 0)
            return true;
    }
    return false;
}

std::vector<PageRow> SaveRows(const CMainWindow& window, Tab tab) {
    std::vector<PageRow> rows;
    const CResultList* list = ListOf(window, tab);
    if (!list)
        return rows;
    const bool withGroups = tab == Tab::kIdentical;
    rows.reserve(list->Count());
    for (size_t row = 0; row < list->Count(); ++row)
        rows.push_back({list->FullPath(row), withGroups ? list->Rows().Row(row).groupKey : 0});
    return rows;
}

std::optional<LoadedRow> ReadLoadedRow(IFileSystem& files, const std::string& path,
                                       std::uint32_t groupKey) {
    DirEntry info;
    if (!files.GetInfo(path, info))
        return std::nullopt;
    const PathRowFacts facts = ReadPathRowFacts(files, path, info.attributes, info.size);
    if (!facts.listed)
        return std::nullopt;
    LoadedRow row;
    row.path = path;
    row.size = info.size;
    row.sizeOnDisk = facts.sizeOnDisk;
    row.times = facts.timesKnown ? facts.times : info.times;
    row.attributes = info.attributes;
    row.groupKey = groupKey;
    row.compressed = facts.compressed;
    return row;
}

void LoadRows(CMainWindow& window, Tab tab, std::vector<LoadedRow> rows) {
    CResultPage* page = window.ResultPage(tab);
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
