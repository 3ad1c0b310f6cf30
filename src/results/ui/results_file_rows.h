#pragma once
// The four result pages as the results file sees them: the rows to save, and the rows read back
// that still exist. Kept apart from the file codec's headers, whose list kinds share a name with
// the search's.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "platform/file_system.h"

namespace tw {

// The result pages in the order their blocks stand in the file.
inline constexpr std::array<Tab, 4> kResultsFileTabs = {Tab::kIdentical, Tab::kSize, Tab::kMask,
                                                        Tab::kDate};

struct PageRow {
    std::string path;            // full path, UTF-8
    std::uint32_t groupKey = 0;  // identical page only
};

// A saved row whose file still exists, with what the file system reports of it now.
struct LoadedRow {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    FileTimes times;
    std::uint32_t attributes = 0;
    std::uint32_t groupKey = 0;
    bool compressed = false;
};

// User-interface thread. True when one of the four result pages has a row.
bool AnyResultRows(const CMainWindow& window);
// User-interface thread. The rows of the page of `tab`, in row order (group keys on the
// identical page).
std::vector<PageRow> SaveRows(const CMainWindow& window, Tab tab);

// Any thread. The row for `path` as it is now; nothing when it no longer exists or is not
// listed (a system folder).
std::optional<LoadedRow> ReadLoadedRow(IFileSystem& files, const std::string& path,
                                       std::uint32_t groupKey);
// User-interface thread. The page of `tab` empties and takes `rows`; the identical page keeps
// their group keys and shades its groups again.
void LoadRows(CMainWindow& window, Tab tab, std::vector<LoadedRow> rows);

}  // namespace tw
