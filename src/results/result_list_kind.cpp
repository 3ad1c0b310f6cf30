/*
 * Maps each result list kind to its fixed output name.
 */
#include "results/result_list_kind.h"

namespace tw {

const char* ResultListName(ResultListKind list) {
    switch (list) {
        case ResultListKind::kMask:
            return "mask";
        case ResultListKind::kSize:
            return "size";
        case ResultListKind::kDuplicates:
            return "duplicates";
        case ResultListKind::kDate:
            return "date";
        case ResultListKind::kFind:
            return "find";
    }
    // Reached only for a value outside the enumerators, and callers then get an empty name.
    return "";
}

}  // namespace tw
