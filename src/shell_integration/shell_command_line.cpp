/*
 * Builds each command line by joining quoted pieces. The directory helper also finds the main
 * program beside the extension library.
 */
#include "shell_integration/shell_command_line.h"

namespace tw {

namespace {

std::string Quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

}  // namespace

std::string DirectoryOfFile(std::string_view filePath) {
    // Either separator counts, so "C:\a/b.dll" gives "C:\a/".
    const size_t lastSeparator = filePath.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos)
        return std::string(filePath.substr(0, lastSeparator + 1));
    // "C:name" names a file in the current directory of drive C.
    if (filePath.size() >= 2 && filePath[1] == ':')
        return std::string(filePath.substr(0, 2));
    // A bare name such as "twshx.dll" gives "", and MainProgramBesideLibrary then returns only the
    // program's file name.
    return {};
}

std::string MainProgramBesideLibrary(std::string_view libraryPath) {
    return DirectoryOfFile(libraryPath) + std::string(kMainProgramFileName);
}

std::string QuotedFolderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        list += folder;
        list += ';';
    }
    return Quoted(list);
}

std::string AutoStartCommandLine(std::string_view programPath,
                                 const std::vector<std::string>& folders) {
    return Quoted(programPath) + " -auto " + QuotedFolderList(folders);
}

std::string RegistrationToolCommandLine(std::string_view toolPath, std::string_view libraryPath,
                                        bool registering) {
    // "/s" keeps the tool from showing dialogs; "/u" after it selects unregistration.
    return Quoted(toolPath) + (registering ? " /s " : " /s /u ") + Quoted(libraryPath);
}

}  // namespace tw
