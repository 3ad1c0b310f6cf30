#pragma once
// The colours of the result lists, as the settings keep them, and the colours a new row gets
// from its attributes.
#include <cstdint>

namespace tw {

// Colours are 0x00BBGGRR.
struct ListColours {
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t systemFile = 255;
    std::uint32_t readOnlyFile = 255;
    std::uint32_t hiddenFile = 0;
    std::uint32_t duplicate = 9342606;
    std::uint32_t defaultText = 0;
    std::uint32_t compressedFile = 16711680;
    std::uint32_t archiveFile = 0;
    bool autoArrange = true;  // column widths follow the list's width
};

struct RowColours {
    std::uint32_t text = 0;
    std::uint32_t background = 0;
};

// A colour argument of 0 means the list's default. Of the attribute colours the first that
// applies wins: system, compressed, read-only, hidden, archive.
RowColours ChooseRowColours(std::uint8_t attributes, bool compressed, std::uint32_t background,
                            std::uint32_t text, const ListColours& colours);

}  // namespace tw
