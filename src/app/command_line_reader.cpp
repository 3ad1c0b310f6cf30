/*
 * Splits a command line into tokens once, in the constructor, and then hands them out as
 * name/value pairs through a cursor that First resets and Next advances. Each token records
 * whether it began with a switch character and keeps its text without that character or its
 * quotes. IsAutoStart and AutoStartFolders each build their own reader and walk it from First.
 * AutoStartFolders splits every reported value into folders with FoldersOfValue.
 */
#include "app/command_line_reader.h"

#include "base/split_list.h"
#include "base/text_case.h"
#include "base/trim_blanks.h"

namespace tw {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads one token starting at `pos` (not a blank) and leaves `pos` after it.
std::string ReadToken(std::string_view line, size_t& pos) {
    // A quote closes only when a blank or the line's end follows it. For `"a"b"` the quote at
    // index 2 is passed over because 'b' follows, and the token is `a"b`.
    if (pos < line.size() && line[pos] == '"') {
        const size_t open = pos;
        for (size_t close = open + 1; close < line.size(); ++close) {
            if (line[close] == '"' && (close + 1 == line.size() || IsBlank(line[close + 1]))) {
                pos = close + 1;
                return std::string(line.substr(open + 1, close - open - 1));
            }
        }
        pos = line.size();  // never closed: the rest of the line
        return std::string(line.substr(open + 1));
    }
    const size_t begin = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return std::string(line.substr(begin, pos - begin));
}

}  // namespace

CCommandLineReader::CCommandLineReader(std::string_view commandLine) {
    size_t pos = 0;
    bool programPath = true;
    while (true) {
        while (pos < commandLine.size() && IsBlank(commandLine[pos]))
            ++pos;
        if (pos >= commandLine.size())
            break;
        Token token;
        // The program's path is never a switch, even where it starts with "/".
        const char first = commandLine[pos];
        // A lone "-" or "/" still becomes a switch, with empty text.
        if (!programPath && (first == '-' || first == '/')) {
            token.isSwitch = true;
            ++pos;
            if (pos < commandLine.size() && !IsBlank(commandLine[pos])) {
                token.text = ReadToken(commandLine, pos);
            }
        } else {
            token.text = ReadToken(commandLine, pos);
        }
        tokens_.push_back(std::move(token));
        // Cleared after the first token, whatever that token was, so only the first token is
        // exempt from switch detection.
        programPath = false;
    }
}

bool CCommandLineReader::First(std::string& name, std::string& value) {
    // With no tokens at all, current_ stays 0 and Next returns false at once.
    current_ = tokens_.empty() ? 0 : 1;  // skip the program's path
    return Next(name, value);
}

bool CCommandLineReader::Next(std::string& name, std::string& value) {
    name.clear();
    value.clear();
    if (current_ >= tokens_.size())
        return false;
    // Example: for `prog -d x -auto`, First gives ("d", "x"). Next then finds switch auto as the
    // last token and returns false, so this line does not report -auto.
    if (tokens_[current_].isSwitch) {
        name = tokens_[current_].text;
        ++current_;
        if (current_ >= tokens_.size()) {
            name.clear();
            return false;  // a switch with nothing after it is never reported
        }
    }
    // With two switches in a row, the first is reported with an empty value and the second is left
    // for the next call.
    if (!tokens_[current_].isSwitch) {
        value = tokens_[current_].text;
        ++current_;
    }
    return true;
}

bool IsAutoStart(std::string_view commandLine) {
    CCommandLineReader reader(commandLine);
    std::string name;
    std::string value;
    for (bool more = reader.First(name, value); more; more = reader.Next(name, value)) {
        if (EqualsNoCase(name, "auto"))
            return true;
    }
    return false;
}

std::vector<std::string> FoldersOfValue(std::string_view value) {
    std::vector<std::string> folders;
    for (const std::string& item : SplitList(value))
        folders.push_back(TrimBlanks(item));
    return folders;
}

std::vector<std::string> AutoStartFolders(std::string_view commandLine) {
    std::vector<std::string> folders;
    CCommandLineReader reader(commandLine);
    std::string name;
    std::string value;
    // The name is ignored here. Values of switches and of bare parameters alike become folders, in
    // line order.
    for (bool more = reader.First(name, value); more; more = reader.Next(name, value)) {
        for (std::string& folder : FoldersOfValue(value))
            folders.push_back(std::move(folder));
    }
    return folders;
}

}  // namespace tw
