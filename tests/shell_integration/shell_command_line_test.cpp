/*
 * Checks the string helpers that turn the extension library's path into the main program's path
 * and build the command lines handed to the system. DirectoryOfFile feeds
 * MainProgramBesideLibrary, whose result AutoStartCommandLine quotes and follows with the folder
 * argument. The round-trip test parses that output with the program's own reader, IsAutoStart and
 * AutoStartFolders, so writer and reader must agree on quoting and on the semicolon after each
 * folder.
 */
#include "shell_integration/shell_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line_reader.h"

namespace tw {
namespace {

TEST(ShellCommandLine, DirectoryOfFileKeepsDriveAndDirectoryWithTheLastSeparator) {
    struct Case {
        std::string path;
        std::string directory;
    };
    // The directory keeps everything up to and including the last separator, backslash or slash
    // alike; "C:twshx.dll" keeps only the drive-relative "C:", and a bare name or an empty path
    // gives an empty directory.
    const std::vector<Case> cases = {
        {"C:\\Tools\\twshx.dll", "C:\\Tools\\"},
        {"C:\\twshx.dll", "C:\\"},
        {"C:\\Program Files\\Tidewrack\\twshx.dll", "C:\\Program Files\\Tidewrack\\"},
        {"\\\\server\\share\\tools\\twshx.dll", "\\\\server\\share\\tools\\"},
        {"C:/Tools/twshx.dll", "C:/Tools/"},
        {"C:twshx.dll", "C:"},
        {"twshx.dll", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryOfFile(c.path), c.directory) << c.path;
}

TEST(ShellCommandLine, LaunchLineQuotesTheProgramBesideTheLibraryAndEndsEveryFolderWithSemicolon) {
    struct Case {
        std::string libraryPath;
        std::vector<std::string> folders;
        std::string commandLine;
    };
    // Each folder is followed by a semicolon inside one quoted argument after -auto, so two
    // folders give "D:\A;D:\B;" and an empty list gives a pair of empty quotes.
    const std::vector<Case> cases = {
        {"C:\\Tools\\twshx.dll", {"D:\\Photos"}, R"("C:\Tools\Tidewrack.exe" -auto "D:\Photos;")"},
        {"C:\\Tools\\twshx.dll",
         {"D:\\A", "D:\\B"},
         R"("C:\Tools\Tidewrack.exe" -auto "D:\A;D:\B;")"},
        // A directory with blanks must stay one program path, not "C:\Program" plus arguments.
        {"C:\\Program Files\\Tide wrack\\twshx.dll",
         {"D:\\My Photos", "E:\\"},
         R"("C:\Program Files\Tide wrack\Tidewrack.exe" -auto "D:\My Photos;E:\;")"},
        {"\\\\server\\share\\twshx.dll",
         {"\\\\server\\share\\Документы"},
         R"("\\server\share\Tidewrack.exe" -auto "\\server\share\Документы;")"},
        {"C:\\Tools\\twshx.dll", {}, R"("C:\Tools\Tidewrack.exe" -auto "")"},
    };
    for (const Case& c : cases) {
        const std::string program = MainProgramBesideLibrary(c.libraryPath);
        EXPECT_EQ(AutoStartCommandLine(program, c.folders), c.commandLine) << c.libraryPath;
    }
}

// The line must come out of the program's own command-line reader as the folders that went in.
TEST(ShellCommandLine, ProgramReadsBackTheChosenFoldersInAutoMode) {
    // The double blank in the third selection checks that runs of spaces survive quoting and
    // parsing unchanged.
    const std::vector<std::vector<std::string>> selections = {
        {"D:\\Photos"},
        {"D:\\A", "D:\\B", "E:\\"},
        {"D:\\My  Photos\\2023 summer", "C:\\Program Files"},
    };
    for (const char* library :
         {"C:\\Tools\\twshx.dll", "C:\\Program Files\\Tidewrack\\twshx.dll"}) {
        for (const auto& folders : selections) {
            const std::string line =
                AutoStartCommandLine(MainProgramBesideLibrary(library), folders);
            EXPECT_TRUE(IsAutoStart(line)) << line;
            EXPECT_EQ(AutoStartFolders(line), folders) << line;
        }
    }
}

TEST(ShellCommandLine, RegistrationToolLineQuotesToolAndLibrary) {
    const std::string tool = "C:\\windows\\system32\\regsvr32.exe";
    const std::string library = "C:\\Program Files\\Tidewrack\\twshx.dll";
    // The boolean chooses registering: true gives the silent switch alone, false adds the
    // unregister switch before the quoted library path.
    EXPECT_EQ(RegistrationToolCommandLine(tool, library, true),
              R"("C:\windows\system32\regsvr32.exe" /s "C:\Program Files\Tidewrack\twshx.dll")");
    EXPECT_EQ(RegistrationToolCommandLine(tool, library, false),
              R"("C:\windows\system32\regsvr32.exe" /s /u "C:\Program Files\Tidewrack\twshx.dll")");
}

}  // namespace
}  // namespace tw
