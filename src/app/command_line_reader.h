#pragma once
// Reads the parameters of the program's command line, one name/value pair at a time.
//
// A token that begins with "-" or "/" is a switch; its name is the rest of the token. A token that
// follows a switch and is not a switch itself is that switch's value; any other token is a
// parameter with an empty name. A switch with nothing after it is not reported.
//
// A token that begins with a double quote runs to the next double quote that is followed by a
// blank or the end of the line; the quotes are dropped and the blanks between them are kept
// exactly as typed. A quote that nothing closes takes the rest of the line. The first token is
// the program's own path (quoted or not) and is never reported.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class CCommandLineReader {
  public:
    explicit CCommandLineReader(std::string_view commandLine);

    // Both empty name and value first; false when there is no (further) parameter.
    bool First(std::string& name, std::string& value);
    bool Next(std::string& name, std::string& value);

  private:
    struct Token {
        std::string text;  // quotes removed; without the switch character
        bool isSwitch = false;
    };

    std::vector<Token> tokens_;
    size_t current_ = 0;
};

// True when any parameter is named "auto", in any case: "-auto", "/AUTO".
bool IsAutoStart(std::string_view commandLine);

// The folders named by one parameter value of an automatic start: the value split at ";"
// (quotes protect a ";"), each item trimmed of blanks; empty items are kept.
std::vector<std::string> FoldersOfValue(std::string_view value);

// The folders of every parameter of the line, in order (the main window appends them to its folder
// list in automatic mode).
std::vector<std::string> AutoStartFolders(std::string_view commandLine);

}  // namespace tw
