#pragma once
// The text form of a search's results, as tidewrack-scan prints them.
#include <cstdint>
#include <string>
#include <vector>

#include "search/found_row.h"

namespace tw {

enum class ScanFormat { kTsv, kJson };

// TSV: one line per row in list order: list name, full path, size, size on disk and group key
// in decimal, separated by tabs; then "total", a tab and the number of files analysed.
// JSON: {"rows":[{"list":...,"path":...,"size":...,"sizeOnDisk":...,"groupKey":...},...],
// "total":N}.
std::string FormatScanReport(const std::vector<FoundRow>& rows, std::int64_t filesAnalysed,
                             ScanFormat format);

}  // namespace tw
