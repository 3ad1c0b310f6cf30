#pragma once
// The texts of the statistics shown after a search.
#include <cstdint>
#include <string>

namespace tw {

// Row count and total size on disk of one result list.
struct ListFigures {
    int64_t rows = 0;
    uint64_t sizeOnDisk = 0;
};

struct SearchStatistics {
    ListFigures identical;
    ListFigures bySize;
    ListFigures byMask;
    ListFigures byDate;
    int64_t filesAnalysed = 0;
    double elapsedSeconds = 0;
};

// "Файлов: 3\t Размер: 1.5 KB"
std::string ListFiguresText(const ListFigures& figures);
// "150 Файлов"
std::string FilesAnalysedText(int64_t files);
// "hh:mm:ss" of the whole seconds; the hours wrap at 24.
std::string ElapsedText(double seconds);

}  // namespace tw
