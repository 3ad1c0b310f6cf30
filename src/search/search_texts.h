#pragma once
// The progress texts a search shows (UTF-8).
#include "search/found_row.h"

namespace tw::texts {

inline constexpr const char* kSearching = "Поиск...";
inline constexpr const char* kAnalysing = "Анализ...";
inline constexpr const char* kSearchByMask = "Поиск по маске";
inline constexpr const char* kSearchBySize = "Поиск по размеру";
inline constexpr const char* kSearchIdentical = "Поиск одинаковых";
inline constexpr const char* kSearchIdenticalFolders = "Поиск одинаковых папок";
inline constexpr const char* kSearchByDate = "Поиск по дате";

// The first progress line of the search pass that fills `list`, which the tray tip repeats.
// `compareFiles`: the identical pass compares files, not folders.
inline const char* PassTitle(ResultListKind list, bool compareFiles) {
    switch (list) {
        case ResultListKind::kMask:
            return kSearchByMask;
        case ResultListKind::kSize:
            return kSearchBySize;
        case ResultListKind::kDuplicates:
            return compareFiles ? kSearchIdentical : kSearchIdenticalFolders;
        case ResultListKind::kDate:
            return kSearchByDate;
        case ResultListKind::kFind:
            return kSearching;
    }
    return kSearching;
}

}  // namespace tw::texts
