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
    CResultList& list = page->GetList();
    list.Clear();
    FoundRowBatch batch;
    batch.reserve(rows.size());
    for (LoadedRow& loaded : rows) {
        FoundRow row;
        row.path = std::move(loaded.path);
        row.size = loaded.size;
        row.sizeOnDisk = loaded.sizeOnDisk;
        row.creation = loaded.times.creation;
        row.lastAccess = loaded.times.lastAccess;
        row.lastWrite = loaded.times.lastWrite;
        row.attributes = static_cast<std::uint8_t>(loaded.attributes & 0xFF);
        row.compressed = loaded.compressed;
        row.groupKey = loaded.groupKey;
        batch.push_back(std::move(row));
    }
    list.AddFoundRows(batch);
    if (tab == Tab::kIdentical)
        static_cast<CDuplicatesPage*>(page)->Duplicates().ShadeGroups();
}

}  // namespace tw
