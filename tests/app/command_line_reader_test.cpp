/*
 * Table tests for the command-line reader and its auto-start helpers. ReadAll calls First, then
 * Next until it returns false, collects each name and value pair, and checks that the out
 * parameters end up empty after the last call. The tables fix how the program's path is skipped,
 * how a switch given with "-" or "/" takes the next non-switch word as its value, how quotes are
 * read, and how the value of -auto splits into folders.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line_reader.h"

namespace tw {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

Parameters ReadAll(const std::string& line) {
    CCommandLineReader reader(line);
    Parameters parameters;
    // Seeded with "stale" so the checks after the loop prove that the call that finds nothing
    // clears both outputs, even for an empty line.
    std::string name = "stale";
    std::string value = "stale";
    for (bool more = reader.First(name, value); more; more = reader.Next(name, value)) {
        parameters.emplace_back(name, value);
    }
    EXPECT_EQ(name, "") << line;  // emptied even when nothing more is found
    EXPECT_EQ(value, "") << line;
    return parameters;
}

TEST(CommandLineReader, Parameters) {
    struct Case {
        const char* line;
        Parameters expected;
    };
    // The first word is always the program's path and is never reported. A switch followed by
    // another switch gets an empty value ("-a -b x" gives a="" and b="x"), but a last switch with
    // nothing after it is dropped. Words without a switch come back with an empty name, and a
    // switch keeps the case it was typed in. In the last case "/home/a" reads as a switch with
    // nothing after it, so it is dropped and auto is left empty.
    const std::vector<Case> cases = {
        {"", {}},
        {"C:\\Tidewrack.exe", {}},
        {"   C:\\Tidewrack.exe   ", {}},
        {"C:\\Tidewrack.exe -auto", {}},  // a switch with nothing after it is never reported
        {"C:\\Tidewrack.exe -auto D:\\A", {{"auto", "D:\\A"}}},
        {"C:\\Tidewrack.exe -AUTO D:\\A", {{"AUTO", "D:\\A"}}},
        {"C:\\Tidewrack.exe /auto D:\\A", {{"auto", "D:\\A"}}},
        {"C:\\Tidewrack.exe   -auto    D:\\A  ", {{"auto", "D:\\A"}}},
        {"C:\\Tidewrack.exe -a -b x", {{"a", ""}, {"b", "x"}}},
        {"C:\\Tidewrack.exe -a -b", {{"a", ""}}},
        {"C:\\Tidewrack.exe one two", {{"", "one"}, {"", "two"}}},
        {"C:\\Tidewrack.exe -x one two", {{"x", "one"}, {"", "two"}}},
        {"C:\\Tidewrack.exe -auto \"C:\\Program Files\\Games;\"",
         {{"auto", "C:\\Program Files\\Games;"}}},
        {"\"C:\\Program Files\\Tidewrack\\Tidewrack.exe\" -auto \"D:\\A;D:\\B;\"",
         {{"auto", "D:\\A;D:\\B;"}}},
        {"\"C:\\Program Files\\Tidewrack\\Tidewrack.exe\"", {}},
        // Blanks inside quotes are kept exactly as typed.
        {"p -auto \"D:\\My   Files\\  x ;\"", {{"auto", "D:\\My   Files\\  x ;"}}},
        // A quote that nothing closes takes the rest of the line.
        {"p -auto \"D:\\Open  Folder -x y", {{"auto", "D:\\Open  Folder -x y"}}},
        {"\"C:\\Program Files\\T.exe -auto x", {}},
        // Only a quote followed by a blank or the end closes the value.
        {"p -v \"a\"b c\" d", {{"v", "a\"b c"}, {"", "d"}}},
        {"p \"-notaswitch\"", {{"", "-notaswitch"}}},
        {"p -\"long name\" v", {{"long name", "v"}}},
        // The program's own path may start with "/" and is still not a switch.
        {"/usr/bin/tidewrack -auto /home/a", {{"auto", ""}}},
    };
    // Each failure message names the line that failed.
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.line), c.expected) << c.line;
}

TEST(CommandLineReader, FirstStartsAgain) {
    CCommandLineReader reader("p -a 1 -b 2");
    std::string name;
    std::string value;
    ASSERT_TRUE(reader.First(name, value));
    ASSERT_TRUE(reader.Next(name, value));
    EXPECT_EQ(name, "b");
    EXPECT_FALSE(reader.Next(name, value));
    // Calling First after the end starts again at the first parameter, with its value.
    ASSERT_TRUE(reader.First(name, value));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(value, "1");
}

TEST(CommandLineReader, AutoStart) {
    struct Case {
        const char* line;
        bool autoStart;
    };
    // IsAutoStart needs the auto switch as the whole switch name, in any case and with either
    // prefix, and with a value after it; it may follow other switches, while "-autox" or a bare
    // word "auto" do not count.
    const Case cases[] = {
        {"p -auto D:\\A", true},
        {"p -AUTO D:\\A", true},
        {"p /Auto D:\\A", true},
        {"p -auto", false},
        {"p", false},
        {"p -autox D:\\A", false},
        {"p -x 1 -auto D:\\A", true},
        {"p auto", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAutoStart(c.line), c.autoStart) << c.line;
}

TEST(CommandLineReader, AutoStartFolders) {
    using Folders = std::vector<std::string>;
    struct Case {
        const char* line;
        Folders folders;
    };
    // Folders split at ';'; the empty piece after a final ';' is dropped but a leading empty one
    // is kept ("" then "C:\A"), and blanks around each folder are trimmed ("D:\A; D:\B ;" gives
    // two clean folders).
    const std::vector<Case> cases = {
        {"p -auto C:\\A;C:\\B;", {"C:\\A", "C:\\B"}},
        {"p -auto ;C:\\A", {"", "C:\\A"}},
        {"p -auto C:\\A", {"C:\\A"}},
        {"p -auto \"C:\\Program Files\\Games;\"", {"C:\\Program Files\\Games"}},
        {"p -auto \"D:\\A; D:\\B ;\"", {"D:\\A", "D:\\B"}},
        {"\"C:\\Program Files\\Tidewrack\\Tidewrack.exe\" -auto \"D:\\A;D:\\B;\"",
         {"D:\\A", "D:\\B"}},
        {"p -auto", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoStartFolders(c.line), c.folders) << c.line;
    // FoldersOfValue takes the raw value, where a quoted part keeps its semicolon, so "D:\x;y"
    // stays one folder.
    EXPECT_EQ(FoldersOfValue("\"D:\\x;y\";E:\\"), (Folders{"D:\\x;y", "E:\\"}));
}

}  // namespace
}  // namespace tw
