/*
 * Converts between stored mask lines and page rows through ParseMaskGroup and FormatMaskGroup, so
 * a round trip drops pattern-less lines.
 */
#include "preferences/mask_rows.h"

namespace tw {

std::vector<MaskGroup> MaskRowsOf(const std::vector<std::string>& lines) {
    std::vector<MaskGroup> rows;
    for (const std::string& line : lines) {
        MaskGroup group = ParseMaskGroup(line);
        // A group is kept only when parsing found at least one pattern.
        if (!group.patterns.empty())
            rows.push_back(std::move(group));
    }
    return rows;
}

std::vector<std::string> MaskLinesOf(const std::vector<MaskGroup>& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const MaskGroup& row : rows)
        lines.push_back(FormatMaskGroup(row));
    return lines;
}

}  // namespace tw
