#pragma once
// One row of a result list: what painting, sorting and the counters need without asking the
// file system. Kept small, since a list may hold a million of them.
#include <cstdint>

namespace tw {

// A local calendar date packed so that later dates are larger: year << 9 | month << 5 | day.
// 0 is no date (an empty cell).
using PackedDate = std::uint32_t;

enum RowFlags : std::uint8_t {
    kRowChecked = 0x01,
    kRowNoSizeText = 0x02,  // a folder added by path: its size cells stay empty
    kRowCompressed = 0x04,
};

struct RowInfo {
    std::uint32_t textColour = 0;  // 0x00BBGGRR
    std::uint32_t background = 0;
    std::uint64_t size = 0;
    std::uint64_t sizeOnDisk = 0;
    std::uint32_t groupKey = 0;    // duplicates list only
    std::uint32_t folder = 0;      // index into the list's folder table
    std::uint32_t nameOffset = 0;  // the file name in the list's name store
    std::uint32_t nameLength = 0;
    std::uint32_t kind = 0;  // type name and icon, in the list's kind table
    PackedDate created = 0;
    PackedDate opened = 0;
    PackedDate changed = 0;
    std::uint8_t attributes = 0;  // low byte of the file attributes
    std::uint8_t flags = 0;       // RowFlags

    bool Checked() const { return (flags & kRowChecked) != 0; }
    bool IsFolder() const { return (attributes & 0x10) != 0; }
    bool IsHidden() const { return (attributes & 0x02) != 0; }
};

// The columns of every result list, in display order.
enum ResultColumn : int {
    kColumnName = 0,
    kColumnPath,
    kColumnSize,
    kColumnSizeOnDisk,
    kColumnCreated,
    kColumnOpened,
    kColumnChanged,
    kColumnType,
    kColumnCount
};

}  // namespace tw
