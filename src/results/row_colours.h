#pragma once
// The colours a new row of a result list gets from its attributes.
#include <cstdint>

namespace tw {

// The list's copies of the colour settings (0x00BBGGRR).
struct RowColourSettings {
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t systemFile = 255;
    std::uint32_t readOnlyFile = 255;
    std::uint32_t hiddenFile = 0;
    std::uint32_t duplicate = 9342606;
    std::uint32_t defaultText = 0;
    std::uint32_t compressedFile = 16711680;
    std::uint32_t archiveFile = 0;
};

struct RowColours {
    std::uint32_t text = 0;
    std::uint32_t background = 0;
};

// A colour argument of 0 means the list's default. Of the attribute colours the first that
// applies wins: system, compressed, read-only, hidden, archive.
RowColours ChooseRowColours(std::uint8_t attributes, bool compressed, std::uint32_t background,
                            std::uint32_t text, const RowColourSettings& settings);

// The space a file takes on disk: 0 for an empty file, else `stored` (its size, or its
// compressed size) rounded up to whole clusters, at least one cluster.
std::uint64_t RoundToClusters(std::uint64_t size, std::uint64_t stored, std::uint64_t cluster);

}  // namespace tw
