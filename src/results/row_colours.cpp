/*
 * Picks a new row's text and background colours from explicit colours, list defaults and its
 * attribute bits.
 */
#include "results/row_colours.h"

#include "platform/file_system.h"

namespace tw {

RowColours ChooseRowColours(std::uint8_t attributes, bool compressed, std::uint32_t background,
                            std::uint32_t text, const ListColours& settings) {
    RowColours colours;
    colours.background = background != 0 ? background : settings.background;
    colours.text = text != 0 ? text : settings.defaultText;
    // An attribute colour replaces even an explicit text argument. An archived system file takes
    // the system colour, since system is tested first.
    if (attributes & kAttrSystem)
        colours.text = settings.systemFile;
    else if (compressed)
        colours.text = settings.compressedFile;
    else if (attributes & kAttrReadOnly)
        colours.text = settings.readOnlyFile;
    else if (attributes & kAttrHidden)
        colours.text = settings.hiddenFile;
    else if (attributes & kAttrArchive)
        colours.text = settings.archiveFile;
    return colours;
}

}  // namespace tw
