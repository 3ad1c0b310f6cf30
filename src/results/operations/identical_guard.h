#pragma once
// Safety rules for deleting or moving rows of the identical-files list: a set never loses its
// last copy without a question, and a row is only taken while it still is what was listed: a
// file of the same size and date of change with the same content as a copy that remains, a
// folder whose whole tree still equals that of a copy that remains.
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
    bool folder = false;  // an identical folder: its whole tree is compared
};

// Rows form a set when they stand next to each other with equal group key and size.
// True when some set has every member checked: acting on the checked rows would leave no copy.
bool TakesEveryCopy(const std::vector<ListedCopy>& rows);

struct StaleCheck {
    std::vector<std::size_t> taken;    // indices into the rows: still identical, may go
    std::vector<std::size_t> refused;  // row numbers of rows that changed: they turn red
};

// Checks every checked row against the disk. A file row is taken when its file still has the
// listed size and date, and its content equals that of a copy that remains: an unchecked member
// of its set, or, when the whole set goes, any other member still as listed. A folder row is
// taken when its tree equals that of such a copy (SameTree). `localDate` turns a file time into
// the local date the list shows.
StaleCheck CheckStaleRows(const std::vector<ListedCopy>& rows, IFileSystem& files,
                          const std::function<PackedDate(FileTime)>& localDate);

// True when both files can be read to the end and hold the same bytes.
bool SameContent(IFileSystem& files, const std::string& first, const std::string& second);

// True when two folders hold the same relative names, each a folder in both, a link in both
// (links are never followed), or a file in both with the same length and bytes. Hidden and
// system entries and names starting with "." count like any other. A folder that cannot be
// listed whole, content that is not local, or one folder reached under two names is never the
// same.
bool SameTree(IFileSystem& files, const std::string& first, const std::string& second);

}  // namespace tw
