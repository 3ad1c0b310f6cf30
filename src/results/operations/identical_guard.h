#pragma once
// Safety rules for deleting or moving rows of the identical-files list: a set never loses its
// last copy without a question, and a file is only taken while it still is what was listed:
// the same size and date of change, and the same content as a copy that remains.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "results/row_info.h"

namespace tw {

// One row of the identical list as it was listed.
struct ListedCopy {
    std::size_t row = 0;
    std::string path;
    std::uint32_t groupKey = 0;
    std::uint64_t size = 0;
    PackedDate changed = 0;  // local date of the last write when listed
    bool checked = false;
    bool folder = false;  // an identical folder: its place is checked, not its content
};

// Rows form a set when they stand next to each other with equal group key and size.
// True when some set has every member checked: acting on the checked rows would leave no copy.
bool TakesEveryCopy(const std::vector<ListedCopy>& rows);

struct StaleCheck {
    std::vector<std::size_t> taken;    // indices into the rows: still identical, may go
    std::vector<std::size_t> refused;  // row numbers of rows that changed: they turn red
};

// Checks every checked row against the disk. A row is taken when its file still has the listed
// size and date, and its content equals that of a copy that remains: an unchecked member of its
// set, or, when the whole set goes, any other member still as listed. `localDate` turns a file
// time into the local date the list shows.
StaleCheck CheckStaleRows(const std::vector<ListedCopy>& rows, IFileSystem& files,
                          const std::function<PackedDate(FileTime)>& localDate);

// True when both files can be read to the end and hold the same bytes.
bool SameContent(IFileSystem& files, const std::string& first, const std::string& second);

}  // namespace tw
