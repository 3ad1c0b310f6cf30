#pragma once
// One line of the mask settings: a group name, a TAB, the ";"-separated patterns and a state
// mark ";=on" or ";=off". Hand-edited files may write the mark in capitals, put it mid-line or
// leave it out; the search and the mask page read every line through these functions, so a
// group is on for one exactly when it is on for the other.
#include <string>
#include <string_view>

namespace tw {

struct MaskGroup {
    std::string name;
    std::string patterns;  // without state marks
    bool on = true;
};

// A group is off only when its line holds ";=off" as written; any other mark, or none, is on.
bool MaskGroupIsOn(std::string_view line);

// The name, the patterns with every state mark taken out (patterns after a mark are kept), and
// the state.
MaskGroup ParseMaskGroup(std::string_view line);

// The stored line: name, TAB, patterns, ";=on" or ";=off".
std::string FormatMaskGroup(const MaskGroup& group);

// Why a name or pattern list typed by the user cannot be stored.
enum class MaskTextProblem { kNone, kEmptyPatterns, kTab, kStateMark };

// A TAB or ";=" would split or re-mark the stored line; a group without patterns finds nothing.
MaskTextProblem CheckMaskGroupText(std::string_view name, std::string_view patterns);

}  // namespace tw
