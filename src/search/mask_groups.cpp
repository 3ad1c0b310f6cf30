#include "search/mask_groups.h"

#include "base/split_list.h"
#include "base/text_case.h"
#include "base/trim_blanks.h"

namespace tw {

namespace {

bool IsStateMark(std::string_view item) {
    const std::string trimmed = TrimBlanks(item);
    return EqualsNoCase(trimmed, "=on") || EqualsNoCase(trimmed, "=off");
}

}  // namespace

bool MaskGroupIsOn(std::string_view line) {
    return line.find(";=off") == std::string_view::npos;
}

MaskGroup ParseMaskGroup(std::string_view line) {
    MaskGroup group;
    group.on = MaskGroupIsOn(line);
    // A line without a TAB is all patterns, as the search reads it: shown with an empty name,
    // it is kept rather than dropped when the page stores the groups back.
    const size_t tab = line.find('\t');
    if (tab != std::string_view::npos)
        group.name = std::string(line.substr(0, tab));
    const std::string_view rest = tab == std::string_view::npos ? line : line.substr(tab + 1);
    // Items are split on ";" alone, keeping their text as written; marks are dropped wherever
    // they stand.
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find(';', start), rest.size());
        const std::string_view item = rest.substr(start, end - start);
        if (!IsStateMark(item) && !TrimBlanks(item).empty()) {
            if (!group.patterns.empty())
                group.patterns += ';';
            group.patterns += item;
        }
        start = end + 1;
    }
    return group;
}

std::string FormatMaskGroup(const MaskGroup& group) {
    return group.name + '\t' + group.patterns + (group.on ? ";=on" : ";=off");
}

MaskTextProblem CheckMaskGroupText(std::string_view name, std::string_view patterns) {
    if (name.find('\t') != std::string_view::npos || patterns.find('\t') != std::string_view::npos)
        return MaskTextProblem::kTab;
    if (name.find(";=") != std::string_view::npos || patterns.find(";=") != std::string_view::npos)
        return MaskTextProblem::kStateMark;
    for (const std::string& item : SplitList(patterns)) {
        if (!TrimBlanks(item).empty() && !IsStateMark(item))
            return MaskTextProblem::kNone;
    }
    return MaskTextProblem::kEmptyPatterns;
}

}  // namespace tw
