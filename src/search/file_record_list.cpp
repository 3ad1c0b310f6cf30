#include "search/file_record_list.h"

#include <algorithm>

#include "base/text_case.h"

namespace tw {

std::string_view NameOf(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = NameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

namespace {

template <typename Less>
void StableSortRange(std::vector<FileRecord>& records, std::size_t first, std::size_t last,
                     Less less) {
    std::stable_sort(records.begin() + static_cast<std::ptrdiff_t>(first),
                     records.begin() + static_cast<std::ptrdiff_t>(last) + 1, less);
}

}  // namespace

void FileRecordList::Sort(RecordOrder order) {
    if (records_.size() > 1) {
        Sort(order, 0, records_.size() - 1);
    }
}

void FileRecordList::Sort(RecordOrder order, std::size_t first, std::size_t last) {
    if (records_.empty() || first >= last || last >= records_.size()) {
        return;
    }
    using R = const FileRecord&;
    switch (order) {
        case RecordOrder::kSize:
            StableSortRange(records_, first, last, [](R a, R b) { return a.size < b.size; });
            break;
        case RecordOrder::kChecksum:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return a.checksum < b.checksum; });
            break;
        case RecordOrder::kExtension:
            StableSortRange(records_, first, last, [](R a, R b) {
                return CompareNoCase(ExtensionOf(a.path), ExtensionOf(b.path)) < 0;
            });
            break;
        case RecordOrder::kName:
            StableSortRange(records_, first, last, [](R a, R b) {
                return CompareNoCase(NameOf(a.path), NameOf(b.path)) < 0;
            });
            break;
        case RecordOrder::kPath:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return CompareNoCase(a.path, b.path) < 0; });
            break;
        case RecordOrder::kFoldersFirst:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return a.IsFolder() && !b.IsFolder(); });
            break;
        case RecordOrder::kLastAccess:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return a.lastAccess < b.lastAccess; });
            break;
        case RecordOrder::kLastWrite:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return a.lastWrite < b.lastWrite; });
            break;
        case RecordOrder::kCreation:
            StableSortRange(records_, first, last,
                            [](R a, R b) { return a.creation < b.creation; });
            break;
    }
}

void FileRecordList::RemoveFlagged(const std::vector<bool>& flagged) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (i < flagged.size() && flagged[i]) {
            continue;
        }
        if (kept != i) {
            records_[kept] = std::move(records_[i]);
        }
        ++kept;
    }
    records_.resize(kept);
}

void FileRecordList::RemoveIf(const std::function<bool(const FileRecord&)>& remove) {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const FileRecord& record) { return remove(record); }),
                   records_.end());
}

}  // namespace tw
